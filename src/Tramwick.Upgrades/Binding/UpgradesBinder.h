// UpgradesBinder: binds the upgrade windows' signals in the game context.
#pragma once

#include "engine/inject/InjectionBinder.h"

namespace Tramwick::Upgrades::Binding {

class UpgradesBinder {
 public:
  UpgradesBinder& BindInjections(engine::inject::IInjectionBinder& binder);
};

}  // namespace Tramwick::Upgrades::Binding
