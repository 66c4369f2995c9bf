// The executable's command line. Parsing never exits; errors are collected for the caller.
#pragma once

#include "engine/core/Debug.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Longest simulated run --seconds and --at may ask for [Units: s]: one simulated day.
constexpr double kMaxSimulatedSeconds = 86400.0;

struct LaunchOptions {
  bool headless = false;
  double seconds = -1.0;    ///< headless: simulated seconds to run (< 0: not given)
  int64_t frames = -1;      ///< headless: frames to run (< 0: not given)
  int fps = 60;             ///< simulated frames per second (headless), target frame rate (window)
  std::string dataDir;      ///< overrides the persistent data folder
  std::string resourcesDir; ///< reads the game's resources from this folder instead of the built-in one
  bool hasSeed = false;
  uint32_t seed = 0;
  LogLevel logLevel = LogLevel::Info;
  std::string scene;        ///< start in this scene instead of the first of the list
  bool dev = false;         ///< development build switches (cheats, gestures)
  std::string screenshot;   ///< render the frame at `screenshotAt` to this PNG and exit
  double screenshotAt = 4.0;
  int width = 1280;         ///< window size, or the simulated screen of a headless run
  int height = 720;
  std::string inputFile;    ///< scripted input to play
  bool mute = false;        ///< no sound this run; the saved sound settings stay as they are
  std::string traceFile;    ///< write the characters' state changes to this file (JSON lines)
  bool help = false;
  std::vector<std::string> errors;
};

LaunchOptions ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

}  // namespace engine
