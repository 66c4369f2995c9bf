// ExtendedCheatService: the cheat registry of the connected cheat menu. It fills the injected
// members of every new cheat class object from the injection binder it was given last (the app
// context's at start, the game context's once the game registers its cheats), so cheat classes
// reach game services. Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Impl/CheatService.h"
#include "engine/core/ClassName.h"
#include "engine/inject/InjectionBinder.h"

namespace ZarvoApp::Cheats::Binding {

class ExtendedCheatService : public Impl::CheatService {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Binding.ExtendedCheatService")
  using CheatService::CheatService;

  /// The binder that injects later cheat class objects; returns the service.
  Api::ICheatService& SetInjectionBinder(engine::inject::IInjectionBinder* injectionBinder);

 protected:
  /// Injects the object; a member whose binding is missing is logged and left empty.
  void ClassInstanceHandler(engine::inject::Injectable& instance) override;

 private:
  engine::inject::IInjectionBinder* _injectionBinder = nullptr;
};

}  // namespace ZarvoApp::Cheats::Binding
