// HardCurrency: the premium currency (id "hard"); a new player starts with 100.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/ACurrency.h"

namespace ZarvoApp::Balance::Impl::Default::Currency {

class HardCurrency final : public ACurrency {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.Currency.HardCurrency")
  static constexpr const char* ID = "hard";
  HardCurrency() = default;
  explicit HardCurrency(double amount) : ACurrency(amount) {}
  std::string Id() const override { return ID; }
};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
