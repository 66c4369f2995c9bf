// The end of a run, for every platform loop (window closed, Application::Quit, a quit signal, the
// end of a headless run): the game first gets the notification it gets when the app goes to the
// background (pause true; skipped when it is already paused, which saved then), so quitting runs
// the same saves as a pause, then the runtime shuts down (quit notifications, scenes unloaded).
// Main thread only.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace engine {

inline void QuitLikePause(Runtime& rt) {
  if (!Application::isPaused()) rt.SendApplicationPause(true);
  rt.Shutdown();
}

}  // namespace engine
