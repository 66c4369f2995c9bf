// Registration of the upgrade window and the game's panels.
#pragma once

namespace Tramwick::UI {

void RegisterUpgradeWindowTypes();

}  // namespace Tramwick::UI
