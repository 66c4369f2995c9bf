// The headless runner: the whole game on the simulated clock, no window and no GPU.
#pragma once

#include "engine/platform/CommandLine.h"

#include <functional>

namespace engine {

class Runtime;

/// Runs the start scene for the frames or seconds the options give (until Quit otherwise),
/// then shuts down and prints "Ran N frames (S s simulated)". `afterFrame` runs after each frame.
int RunHeadless(const LaunchOptions& options, const std::function<void(Runtime&)>& onStart = {},
                const std::function<void(Runtime&)>& afterFrame = {});

/// The scene to start in: the --scene option, else the first of the scene list.
std::string StartSceneName(const LaunchOptions& options);

}  // namespace engine
