// Registration of the upgradable objects' scene components and assets.
#pragma once

namespace Tramwick::Upgrades {

void RegisterUpgradesTypes();

}  // namespace Tramwick::Upgrades
