// HardCurrency: the premium currency (id "hard"); a new player starts with 100.
#pragma once

#include "ZarvoApp.Balance/Impl/Default/Currency/ACurrency.h"

namespace ZarvoApp::Balance::Impl::Default::Currency {

class HardCurrency final : public ACurrency {
 public:
  static constexpr const char* FULL_NAME = "ZarvoApp.Balance.Impl.Default.Currency.HardCurrency";
  static constexpr const char* ID = "hard";
  HardCurrency() = default;
  explicit HardCurrency(double amount) : ACurrency(amount) {}
  std::string Id() const override { return ID; }
};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
