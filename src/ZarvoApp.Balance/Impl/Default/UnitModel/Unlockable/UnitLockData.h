// UnitLockData: one timed lock of a unit: Locked -> InProgress (StartUnlock, after a purchase)
// -> Unlocked (time left reaches 0 in Evaluate, or Skip). Keeps its state for the life of the
// unit model. Built by UnitLockProvider.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCost.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/LockStatuses.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable {

class UnitLockData {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Unlockable.UnitLockData")
  using LockStatuses = UpgradeSystem::Api::Unlockable::LockStatuses;

  UnitLockData(int32_t level, double unlockTime, std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost> cost)
      : _level(level), _unlockCost(std::move(cost)), UnlockTime(unlockTime), TimeLeft(unlockTime) {}

  int32_t Level() const { return _level; }
  /// Price of starting the unlock, or none (then the level cost is charged).
  const std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost>& UnlockCost() const { return _unlockCost; }

  void StartUnlock();
  /// Lowers the time left whatever the status; an unlock in progress completes at <= 0.
  void Evaluate(double deltaTime);
  void Skip();
  /// "(level: 3, unlockTime: 60, unlockCost: [soft 500])".
  std::string ToString() const;

 private:
  int32_t _level;
  std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost> _unlockCost;

 public:
  double UnlockTime;  ///< [Units: s] full waiting time
  double TimeLeft;    ///< [Units: s]
  LockStatuses Status = LockStatuses::Locked;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable
