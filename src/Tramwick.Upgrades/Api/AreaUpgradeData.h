// AreaUpgradeData: what an upgrade area sends to open the upgrade window: its title and its
// objects in display order. Upgrade areas fill Name and Mediators; Upgradables and Workers
// stay absent (empty) for them.
#pragma once

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Upgrades {
class UpgradableMediator;
}
namespace Tramwick::Project {
class Worker;
}

namespace Tramwick::Upgrades {

class Upgradable;

struct AreaUpgradeData {
  std::string Name;
  std::vector<engine::Ref<Upgradable>> Upgradables;
  std::vector<engine::Ref<Tramwick::Project::Worker>> Workers;
  std::vector<engine::Ref<::Upgrades::UpgradableMediator>> Mediators;
};

}  // namespace Tramwick::Upgrades
