// IUnitModelLookup: the game's units by id for views outside the balance module, as unit models;
// each one also carries the other faces of a unit (IUnitLevel, IUnitProduct, IUnitDisplayData,
// IUnlockableUnit), reached with a dynamic cast. A lookup of an unknown id gives none (and the
// register's error line). The game context binds it to the same register as IGameUnitRegister.
// Main thread only.
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/IUnitModel.h"

#include <memory>
#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Register {

class IUnitModelLookup {
 public:
  virtual ~IUnitModelLookup() = default;
  virtual std::shared_ptr<IUnitModel> FindUnitModel(const std::string& id) = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Register
