/*
 * Tells the player what the restaurant earned during an absence and has it paid out at the press
 * of a button. Enabling the window looks up the AwayEarnings in the scene, remembers it together
 * with the amount shown and builds the text; Update rebuilds the text when the waiting amount has
 * changed. The payment itself is left to AwayEarnings, so no money is kept here.
 */
#include "Snackora.Economy/Api/AwayEarningsPopup.h"

#include "Snackora.Economy/Api/AwayEarnings.h"
#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"

#include <cmath>

namespace Snackora::Economy {

std::string AwayEarningsPopup::AwayText(double seconds) {
  // Checked before the cast, because converting an infinite double to an integer is undefined; NaN
  // and negative times count as 0 too.
  const long long total = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
  const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60;
  auto part = [](long long v, const char* unit) { return std::to_string(v) + " " + unit; };
  // At most two units, the rest cut off rather than rounded: 93780 s (1 day, 2 hours, 3 minutes)
  // reads "1 d 2 h".
  if (days > 0) return hours > 0 ? part(days, "d") + " " + part(hours, "h") : part(days, "d");
  if (hours > 0) return minutes > 0 ? part(hours, "h") + " " + part(minutes, "min") : part(hours, "h");
  if (minutes > 0) return part(minutes, "min");
  return part(total, "s");
}

std::string AwayEarningsPopup::Message(double amount, double awaySeconds, double countedSeconds) {
  const std::string earned = ZarvoApp::Balance::Currency::Api::ShortAmount(amount);
  if (!(awaySeconds > 0)) return std::string(kMessage) + earned;
  // With 10800 s away and 7200 s counted, the text gains "in its first 2 h". With 7230 s away both
  // times read "2 h", so the addition is left out.
  std::string text = "You were away " + AwayText(awaySeconds) + ".\nYour restaurant earned " + earned;
  // A longer absence is paid up to the cap: say so rather than let the figure look short.
  if (countedSeconds > 0 && countedSeconds < awaySeconds && AwayText(countedSeconds) != AwayText(awaySeconds))
    text += "\nin its first " + AwayText(countedSeconds);
  return text + ".";
}

void AwayEarningsPopup::OnEnable() {
  BaseWindowView::OnEnable();
  ShowText();
}

void AwayEarningsPopup::Update() {
  AwayEarnings* earnings = _earnings.get();
  // A resume can add earnings while the window is open. An amount of 0 is passed over, so the last
  // text stays once the earnings are collected.
  if (earnings && earnings->pending() > 0.0 && earnings->pending() != _shownPending) ShowText();
}

void AwayEarningsPopup::ShowText() {
  AwayEarnings* earnings = engine::Object::FindObjectOfType<AwayEarnings>();
  _earnings = engine::Ref<AwayEarnings>(earnings);
  _shownPending = earnings ? earnings->pending() : 0.0;
  if (!_amountText) return;
  // Earnings from more than one absence wait together: the time is then no longer that of the figure.
  const bool one = earnings && earnings->pending() == earnings->earnedAtStart();
  // With 300 still waiting from before and 200 earned now, 500 differs from 200 and the message
  // without a time is used.
  _amountText->set_text(earnings ? (one ? Message(earnings->pending(), earnings->awayAtStart(), earnings->countedAtStart())
                                        : Message(earnings->pending()))
                                 : Message(0.0));
}

void AwayEarningsPopup::Start() {
  BaseWindowView::Start();
  if (_collectButton) _collectButton->onClick.AddListener([this] { OnCollect(); });
}

void AwayEarningsPopup::OnCollect() {
  if (!IsInputAllowed()) return;
  // The window closes whether or not the payment goes through; an amount the currency refuses is
  // put back into the record by Collect.
  if (auto* earnings = engine::Object::FindObjectOfType<AwayEarnings>()) earnings->Collect();
  Close();
}

}  // namespace Snackora::Economy
