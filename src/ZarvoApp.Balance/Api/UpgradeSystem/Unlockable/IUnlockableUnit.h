// IUnlockableUnit: the timed lock at a unit's current level. Time passes only through
// EvaluateUnlockTime, which the unit register calls once per second of game time.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/LockStatuses.h"

#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Unlockable {

class IUnlockableUnit {
 public:
  virtual ~IUnlockableUnit() = default;
  virtual const std::string& Id() const = 0;
  virtual ::ZarvoApp::Utils::ObserverList<IUnlockableUnit&>& OnUnlockStarted() = 0;
  virtual ::ZarvoApp::Utils::ObserverList<IUnlockableUnit&>& OnUnlockFinished() = 0;
  /// The current level has a lock.
  virtual bool IsUnlockable() const = 0;
  /// The current lock's status, or Unlocked when the level has none.
  virtual LockStatuses LockStatus() const = 0;
  virtual double UnlockTime() const = 0;
  virtual double TimeToUnlock() const = 0;
  virtual void EvaluateUnlockTime(double deltaTime) = 0;
  virtual bool TrySkipUnlock() = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Unlockable
