// IGameUnitRegister: the game's units by id, and one place to hear any of them finish an unlock.
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitRegister.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/IUnlockableUnit.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register {

class IGameUnitRegister : public UpgradeSystem::Api::Register::IUnitRegister<UnitModel> {
 public:
  /// Observers receive each registered unit whose unlock has finished (the game's unlock sound).
  virtual ::ZarvoApp::Utils::ObserverList<UpgradeSystem::Api::Unlockable::IUnlockableUnit&>& OnUnitUnlockFinished() = 0;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register
