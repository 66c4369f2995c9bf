/*
 * Supplies the injection step that the base registry calls while it creates each cheat class
 * object.
 */
#include "ZarvoApp.Cheats/Binding/ExtendedCheatService.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::Cheats::Binding {

Api::ICheatService& ExtendedCheatService::SetInjectionBinder(engine::inject::IInjectionBinder* injectionBinder) {
  _injectionBinder = injectionBinder;
  return *this;
}

void ExtendedCheatService::ClassInstanceHandler(engine::inject::Injectable& instance) {
  if (!_injectionBinder) return;
  try {
    _injectionBinder->Inject(instance);
  } catch (const engine::inject::InjectionException& e) {
    engine::Debug::LogError(std::string(kShortName) + ".ClassInstanceHandler: " + e.what());
  }
}

}  // namespace ZarvoApp::Cheats::Binding
