/*
 * Makes the cheat service available to injection, or logs why it is not. The connection test runs
 * before the binding, so a refused connection leaves the binder untouched.
 */
#include "ZarvoApp.Cheats/Binding/CheatsBinder.h"

#include "ZarvoApp.Cheats/Binding/ExtendedCheatService.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace ZarvoApp::Cheats::Binding {

bool CheatsBinder::CheatsConnected() { return engine::Application::isDevelopmentBuild(); }

CheatsBinder& CheatsBinder::BindInjections(engine::inject::IInjectionBinder& injectionBinder) {
  if (!CheatsConnected()) {
    engine::Debug::Log(std::string(kShortName) + ".BindInjections: release build, the cheat menu is not connected: no cheat class "
                       "registered (start with --dev to connect it)");
    return *this;
  }
  // The interface and the concrete type are both keys of this one singleton binding, so a request
  // by either type reaches the same registry.
  injectionBinder.Bind<Api::ICheatService, ExtendedCheatService>().To<ExtendedCheatService>().ToSingleton().CrossContext();
  engine::Debug::Log(std::string(kShortName) + ".BindInjections: development build, the cheat menu is connected");
  return *this;
}

}  // namespace ZarvoApp::Cheats::Binding
