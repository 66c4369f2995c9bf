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

std::string ShortAmount(double amount) {
  if (!std::isfinite(amount)) return "0";
  const bool negative = amount < 0;
  double value = std::floor(std::fabs(amount) + 1e-9);  // whole coins; a hair of float error is not a coin short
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
  const int decimals = scaled >= 100.0 ? 0 : scaled >= 10.0 ? 1 : 2;
  const double step = std::pow(10.0, decimals);
  const double cut = std::floor(scaled * step + 1e-6) / step;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, cut);
  std::string digits = buffer;
  if (digits.find('.') != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return sign + digits + Suffix(group);
}

}  // namespace ZarvoApp::Balance::Currency::Api
