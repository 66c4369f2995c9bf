// IUnitProduct: what a unit costs, what selling it returns, and buying and selling it against
// the balance list of IUpgradeCurrencyBalance.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCost.h"

#include <memory>
#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Product {

class IUnitProduct {
 public:
  virtual ~IUnitProduct() = default;
  virtual const std::string& Id() const = 0;
  /// Observers receive the unit and its level cost after a level change.
  virtual ::ZarvoApp::Utils::ObserverList<IUnitProduct&, std::shared_ptr<IUpgradeCost>>& OnCostChange() = 0;
  /// The unlock price at a locked level that has one, else the level cost; may be none.
  virtual std::shared_ptr<IUpgradeCost> Cost() const = 0;
  virtual std::shared_ptr<IUpgradeCost> Refund() const = 0;
  virtual bool CanBuy(const UpgradeCurrencyList& balance) const = 0;
  virtual bool TryBuy(const UpgradeCurrencyList& balance) = 0;
  virtual bool CanSell() const = 0;
  virtual bool TrySell(const UpgradeCurrencyList& balance) = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Product
