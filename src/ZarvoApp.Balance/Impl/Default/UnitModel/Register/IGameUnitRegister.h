// IGameUnitRegister: the game's units by id.
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register {

class IGameUnitRegister : public UpgradeSystem::Api::Register::IUnitRegister<UnitModel> {};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register
