// The upgrade windows' signals, bound as singletons of the game context by UpgradesBinder:
// OpenUpgradeWindowSignal carries the area that asks for the upgrade window;
// OpenRoomPopupSignal carries a room offered for unlocking.
#pragma once

#include "Tramwick.Upgrades/Api/AreaUpgradeData.h"
#include "Tramwick.Upgrades/Api/RoomUnlockData.h"
#include "engine/inject/Signal.h"

namespace Tramwick::UI {

class OpenUpgradeWindowSignal : public engine::inject::Signal<Tramwick::Upgrades::AreaUpgradeData> {};
class OpenRoomPopupSignal : public engine::inject::Signal<RoomUnlockData> {};

}  // namespace Tramwick::UI
