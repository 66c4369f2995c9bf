// Amounts as the player reads them. The game's money is whole coins and gems: a price is rounded
// once where it is computed (WholeAmount), and counters and buttons write large amounts in the
// short notation of idle games (ShortAmount): up to 999 as they are, then three significant
// digits, cut rather than rounded so a counter never shows more than there is, with K, M, B, T
// and then aa, ab ... az, ba ... for each further factor of 1000: 1234 -> "1.23K",
// 56438740 -> "56.4M", 1e15 -> "1aa". A price is written the other way (ShortPrice): raised to
// three digits, so a balance never seems to cover a price it does not (a balance of 3974 reads
// "3.97K", a price of 3975 "3.98K"). The exact figure belongs in the log.
#pragma once

#include <string>

namespace ZarvoApp::Balance::Currency::Api {

/// The nearest whole amount (halves away from zero); a value that is not finite stays as it is.
double WholeAmount(double amount);
/// True when the amount is a finite whole number.
bool IsWholeAmount(double amount);
/// The short form of an amount, at most seven characters for any finite value below 1e78
/// ("-999aa" is the longest shape); "0" for a value that is not finite.
std::string ShortAmount(double amount);
/// The short form of a price: the same shapes as ShortAmount, raised rather than cut
/// (3971 -> "3.98K", 999001 -> "1M"); "0" for a value that is not finite.
std::string ShortPrice(double amount);

}  // namespace ZarvoApp::Balance::Currency::Api
