// IUnitUnlockEvents: one place to hear any registered unit finish its timed unlock (the unit
// register serves it), for listeners that care about every unit, not one (the game's sounds).
// Main thread only.
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/IUnlockableUnit.h"
#include "ZarvoApp.Utils/ObserverList.h"

namespace ZarvoApp::Balance::UpgradeSystem::Api::Register {

class IUnitUnlockEvents {
 public:
  virtual ~IUnitUnlockEvents() = default;
  /// Observers receive each registered unit whose unlock has finished.
  virtual ::ZarvoApp::Utils::ObserverList<Unlockable::IUnlockableUnit&>& OnUnitUnlockFinished() = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Register
