// SoftCurrency: the currency the restaurant earns and the player spends on units (id "soft").
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/ACurrency.h"

namespace ZarvoApp::Balance::Impl::Default::Currency {

class SoftCurrency final : public ACurrency {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.Currency.SoftCurrency")
  static constexpr const char* ID = "soft";
  SoftCurrency() = default;
  explicit SoftCurrency(double amount) : ACurrency(amount) {}
  std::string Id() const override { return ID; }
};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
