#include "ZarvoApp.Balance/Api/Currency/AmountText.h"

#include <cmath>
#include <cstdio>

namespace ZarvoApp::Balance::Currency::Api {

double WholeAmount(double amount) { return std::isfinite(amount) ? std::round(amount) : amount; }

bool IsWholeAmount(double amount) { return std::isfinite(amount) && amount == std::round(amount); }

namespace {

// The name of the n-th factor of 1000 (n >= 1).
std::string Suffix(int n) {
  static const char* const kNamed[] = {"K", "M", "B", "T"};
  if (n <= 4) return kNamed[n - 1];
  const int i = n - 5;  // aa = 0, ab = 1, ... zz = 675
  return {static_cast<char>('a' + (i / 26) % 26), static_cast<char>('a' + i % 26)};
}

}  // namespace

namespace {

// The short form, the magnitude cut (up = false) or raised (up = true) to three digits.
std::string Short(double amount, bool up) {
  if (!std::isfinite(amount)) return "0";
  const bool negative = amount < 0;
  // Whole coins; a hair of float error is neither a coin short nor a coin more.
  double value = up ? std::ceil(std::fabs(amount) - 1e-9) : std::floor(std::fabs(amount) + 1e-9);
  if (value <= 0.0) value = 0.0;  // not "-0"
  std::string sign = negative && value > 0 ? "-" : "";
  if (value < 1000.0) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return sign + buffer;
  }
  int group = static_cast<int>(std::floor(std::log10(value) / 3.0));
  double scaled = value / std::pow(1000.0, group);
  // log10 may land a hair off at exact powers of 1000.
  if (scaled >= 1000.0) {
    scaled /= 1000.0;
    ++group;
  } else if (scaled < 1.0) {
    scaled *= 1000.0;
    --group;
  }
  int decimals = scaled >= 100.0 ? 0 : scaled >= 10.0 ? 1 : 2;
  double step = std::pow(10.0, decimals);
  double shown = up ? std::ceil(scaled * step - 1e-6) / step : std::floor(scaled * step + 1e-6) / step;
  if (shown >= 1000.0) {  // 999.1K raised is "1M", not "1000K"
    shown = 1.0;
    ++group;
    decimals = 2;
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, shown);
  std::string digits = buffer;
  if (digits.find('.') != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return sign + digits + Suffix(group);
}

}  // namespace

std::string ShortAmount(double amount) { return Short(amount, false); }

std::string ShortPrice(double amount) { return Short(amount, true); }

}  // namespace ZarvoApp::Balance::Currency::Api
