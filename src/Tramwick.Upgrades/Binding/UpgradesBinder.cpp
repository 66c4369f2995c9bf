/*
 * Binds the two window signals as singletons, so that everyone who gets a signal from this binder
 * shares one object.
 */
#include "Tramwick.Upgrades/Binding/UpgradesBinder.h"

#include "Tramwick.Upgrades/Api/UpgradeSignals.h"

namespace Tramwick::Upgrades::Binding {

UpgradesBinder& UpgradesBinder::BindInjections(engine::inject::IInjectionBinder& binder) {
  binder.Bind<Tramwick::UI::OpenUpgradeWindowSignal>().ToSingleton();
  binder.Bind<Tramwick::UI::OpenRoomPopupSignal>().ToSingleton();
  return *this;
}

}  // namespace Tramwick::Upgrades::Binding
