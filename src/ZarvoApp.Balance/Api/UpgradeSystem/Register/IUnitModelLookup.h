// IUnitModelLookup: the game's units by id for views outside the balance module, as unit models;
// each one also carries the other faces of a unit (IUnitLevel, IUnitProduct, IUnitDisplayData,
// IUnlockableUnit), reached with a dynamic cast. A lookup of an unknown id gives none (and the
// register's error line). Purchases go through TryBuyAndSave. The game context binds it to the
// same register as IGameUnitRegister.
// Main thread only.
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/IUnitModel.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUnitProduct.h"

#include <memory>
#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Register {

class IUnitModelLookup {
 public:
  virtual ~IUnitModelLookup() = default;
  virtual std::shared_ptr<IUnitModel> FindUnitModel(const std::string& id) = 0;
  /// Buys the next level of a unit (or starts its timed unlock) with the balance list, and keeps
  /// the purchase: the currencies it paid from and the unit's new state (its level, or its
  /// running unlock and when that ends) are saved together at once, so a crash at any moment
  /// afterwards finds both or, before the save, neither. The result of the unit's TryBuy.
  virtual bool TryBuyAndSave(Product::IUnitProduct& unit, const Product::UpgradeCurrencyList& balance) = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Register
