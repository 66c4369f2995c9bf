// snackora: the desktop game, or the same game headless on the simulated clock.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Headless.h"
#include "engine/platform/Screenshot.h"
#include "game/GameTypes.h"

#include <chrono>
#include <cstdio>

#ifndef SNACKORA_DEVELOPMENT_BUILD
#define SNACKORA_DEVELOPMENT_BUILD 0
#endif

int main(int argc, char** argv) {
  engine::LaunchOptions options = engine::ParseCommandLine(argc, argv);
  if (!options.errors.empty()) {
    for (auto& e : options.errors) std::fprintf(stderr, "snackora: %s\n", e.c_str());
    std::fprintf(stderr, "%s", engine::UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", engine::UsageText().c_str());
    return 0;
  }

  engine::Debug::SetLevel(options.logLevel);
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  engine::Debug::OpenLogFile(engine::Application::persistentDataPath() + "/snackora.log");
  // A development build connects the cheat menu (CheatsBinder) and the developer gestures.
  engine::Application::SetDevelopmentBuild(options.dev || SNACKORA_DEVELOPMENT_BUILD);
  engine::Random::InitState(options.hasSeed
                                ? options.seed
                                : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();

  if (!options.screenshot.empty()) return engine::RunScreenshot(options);
  if (options.headless) return engine::RunHeadless(options);
  // The headless runner loads the script itself, for the screen it simulates.
  if (!options.inputFile.empty() &&
      !engine::ScriptedInput::PlayFile(options.inputFile, {static_cast<float>(options.width), static_cast<float>(options.height)}))
    return 2;
  return engine::RunDesktop(options);
}
