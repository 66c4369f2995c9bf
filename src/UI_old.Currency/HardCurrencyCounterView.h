// HardCurrencyCounterView: the counter of the hard currency (gems; 100 on a fresh start).
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "UI_old.Currency/CurrencyCounterView.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"

namespace UI_old::Currency {

class HardCurrencyCounterView : public CurrencyCounterView {
 public:
  ENGINE_CLASS_NAME("UI_old.Currency.HardCurrencyCounterView")

  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};


 protected:
  std::shared_ptr<BalanceCurrency> GetCurrency() override {
    return Balance ? ZarvoApp::Balance::Currency::Api::GetHardCurrency(*Balance) : nullptr;
  }
};

}  // namespace UI_old::Currency
