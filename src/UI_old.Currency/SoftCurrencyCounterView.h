// SoftCurrencyCounterView: the counter of the soft currency (what the restaurant earns).
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "UI_old.Currency/CurrencyCounterView.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"

namespace UI_old::Currency {

class SoftCurrencyCounterView : public CurrencyCounterView {
 public:
  ENGINE_CLASS_NAME("UI_old.Currency.SoftCurrencyCounterView")

  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};


 protected:
  std::shared_ptr<BalanceCurrency> GetCurrency() override {
    return Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  }
};

}  // namespace UI_old::Currency
