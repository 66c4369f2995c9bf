// The component a command's timed routine runs on: its context's view component, so routines
// of app-context commands survive scene loads and those of the game context end with its scene.
#pragma once

#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

inline engine::Component* RoutineHost(engine::inject::Command& command) {
  auto context = command.injectionBinder().TryGetInstance<engine::inject::Context>();
  return context ? context->contextView() : nullptr;
}

}  // namespace ZarvoApp::Core
