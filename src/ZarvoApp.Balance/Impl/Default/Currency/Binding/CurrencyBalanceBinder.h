// CurrencyBalanceBinder: binds the currency interfaces to one CurrencyBalance, a single
// instance shared across contexts. The app context calls it while it makes its bindings.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyValidator.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/CurrencyBalance.h"
#include "engine/inject/InjectionBinder.h"

namespace ZarvoApp::Balance::Impl::Default::Currency::Binding {

class CurrencyBalanceBinder {
 public:
  CurrencyBalanceBinder& BindInjections(engine::inject::IInjectionBinder& binder) {
    binder
        .Bind<Balance::Currency::Api::ICurrencyBalance, UpgradeSystem::Api::Product::IUpgradeCurrencyBalance,
              Balance::Currency::Api::ICurrencyValidator>()
        .To<CurrencyBalance>()
        .ToSingleton()
        .CrossContext();
    return *this;
  }
};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency::Binding
