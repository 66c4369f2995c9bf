// CheatsBinder: the one place that decides whether the cheat menu is connected. In a release
// build (the default) it binds nothing, so no cheat service exists: the cheat commands find none
// and do nothing, no cheat class is registered, no screen is built and no cheat runs. In a
// development build (--dev, or a build configured with SNACKORA_DEVELOPMENT_BUILD) it binds
// ICheatService to one ExtendedCheatService shared by every context. The app context runs it
// first among its module binders. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/InjectionBinder.h"

namespace ZarvoApp::Cheats::Binding {

class CheatsBinder {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Binding.CheatsBinder")
  /// Whether this run connects the cheat menu (a development build).
  static bool CheatsConnected();
  CheatsBinder& BindInjections(engine::inject::IInjectionBinder& injectionBinder);
};

}  // namespace ZarvoApp::Cheats::Binding
