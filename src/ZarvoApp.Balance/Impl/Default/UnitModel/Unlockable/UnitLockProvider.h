// UnitLockProvider: a unit's locks by level (at most one per level, the first configured wins)
// and the current one, the lock at the unit's current level.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfig.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyValues.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Unlockable/UnitLockData.h"

#include <map>
#include <memory>
#include <vector>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable {

class UnitLockProvider {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Unlockable.UnitLockProvider")
  /// Unlock prices are figures that `currencies` makes.
  UnitLockProvider(const std::vector<Config::UnitLockConfig>& locks, const Product::CurrencyCreator& currencies);

  void Update(int32_t level);
  /// Applies a saved remaining time and status to the current lock (if any).
  void RestoreUnlock(double time, UpgradeSystem::Api::Unlockable::LockStatuses status);
  const std::shared_ptr<UnitLockData>& Value() const { return _value; }

 private:
  std::map<int32_t, std::shared_ptr<UnitLockData>> _lockByLevel;
  std::shared_ptr<UnitLockData> _value;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable
