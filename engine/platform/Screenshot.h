// The screenshot run: the game on the simulated clock (as fast as the machine allows) up to a
// game time, then one frame rendered off-screen at the --window size and written as PNG.
// The GL context comes from EGL's surfaceless platform (Mesa, no display needed); when that is
// not available, from a hidden SDL window (which needs a display or SDL_VIDEODRIVER=offscreen).
#pragma once

#include "engine/platform/CommandLine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Runs to options.screenshotAt seconds and writes options.screenshot. 0 on success.
int RunScreenshot(const LaunchOptions& options);

/// Empty when a picture may be written to `file`: it is a regular file (replaced) or does not
/// exist yet, in a folder that exists. Otherwise the reason: a link, a device or a folder is
/// never replaced, and no folder is made.
std::string ScreenshotTargetRefusal(const std::string& file);

/// Writes RGBA pixels (top row first) as a PNG file, atomically, to a target that
/// ScreenshotTargetRefusal accepts. False (logged) on failure.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgbaTopDown);

}  // namespace engine
