// IUpgradeCurrencyBalance: the balance list that unit costs are compared with and paid from.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrency.h"

namespace ZarvoApp::Balance::UpgradeSystem::Api::Product {

class IUpgradeCurrencyBalance {
 public:
  virtual ~IUpgradeCurrencyBalance() = default;
  /// Raised after every granted change of a registered currency.
  virtual ::ZarvoApp::Utils::ObserverList<IUpgradeCurrencyBalance&>& OnBalanceChange() = 0;
  /// The live list (soft first, hard second), the same object on every call.
  virtual UpgradeCurrencyList& GetUpgradeCurrencies() = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Product
