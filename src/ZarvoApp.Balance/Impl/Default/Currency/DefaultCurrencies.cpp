/*
 * Looks up the soft and hard currencies by their concrete classes and returns them as ICurrency,
 * so callers of these functions need not include the headers of either class.
 */
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"

#include "ZarvoApp.Balance/Impl/Default/Currency/HardCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/SoftCurrency.h"

namespace ZarvoApp::Balance::Currency::Api {

std::shared_ptr<ICurrency> GetSoftCurrency(ICurrencyBalance& balance) {
  return balance.GetCurrency<::ZarvoApp::Balance::Impl::Default::Currency::SoftCurrency>();
}

std::shared_ptr<ICurrency> GetHardCurrency(ICurrencyBalance& balance) {
  return balance.GetCurrency<::ZarvoApp::Balance::Impl::Default::Currency::HardCurrency>();
}

}  // namespace ZarvoApp::Balance::Currency::Api
