// snackora: the desktop game, or the same game headless on the simulated clock.
#include "Snackora.AI/Api/Trace.h"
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
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPlatform.h"
#endif
#include "game/GameTypes.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
#ifdef __EMSCRIPTEN__
  // The browser build's resources are preloaded into its file system (scripts/web).
  if (options.resourcesDir.empty()) options.resourcesDir = "/resources";
#endif
  if (!options.resourcesDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.resourcesDir, ec)) {
      std::fprintf(stderr, "snackora: --resources: %s is not a folder\n", options.resourcesDir.c_str());
      return 2;
    }
    engine::Application::SetResourcesPath(std::filesystem::absolute(options.resourcesDir, ec).lexically_normal().string());
  }
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  // Before anything is read or written there, the log included: a second game on the same
  // folder would truncate this one's log and overwrite its saves.
  std::string folderError;
  if (!engine::Application::OpenDataFolder(&folderError)) {
    std::string text = folderError + ".";
    if (folderError.find(" is in use ") != std::string::npos)
      text += " One game at a time can use a data folder: close the other one, or give this one another folder with "
              "--data-dir.";
    std::fprintf(stderr, "snackora: %s\n", text.c_str());
    if (options.screenshot.empty() && !options.headless) engine::ShowErrorDialog("Snackora cannot start", text);
    return 1;
  }
  const std::string logFile = engine::Application::persistentDataPath() + "/snackora.log";
  if (std::string why; !engine::Debug::OpenLogFile(logFile, &why)) {
    std::fprintf(stderr, "snackora: cannot open the log file %s (%s); logging to the console only\n", logFile.c_str(),
                 why.c_str());
  }
  // A development build connects the cheat menu (CheatsBinder) and the developer gestures.
  engine::Application::SetDevelopmentBuild(options.dev || SNACKORA_DEVELOPMENT_BUILD);
  engine::Random::InitState(options.hasSeed
                                ? options.seed
                                : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  if (!options.traceFile.empty()) {
    std::string traceError;
    if (!AI::Trace::Open(options.traceFile, &traceError)) {
      std::fprintf(stderr, "snackora: --trace: %s\n", traceError.c_str());
      return 2;
    }
  }

  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();

  // SIGTERM (a system shutting down, a process manager) and Ctrl+C end the run through the quit
  // path: the quit-time saves and the summary line, then exit code 0. The handler stays: tools
  // such as timeout(1) send the signal twice (to the game and to its process group), and the
  // second must not cut the saves short. SA_RESTART: no system call of the game or of SDL sees
  // EINTR for it.
  struct sigaction quit {};
  quit.sa_handler = engine::Application::QuitFromSignal;
  quit.sa_flags = SA_RESTART;
  sigemptyset(&quit.sa_mask);
  sigaction(SIGTERM, &quit, nullptr);
  sigaction(SIGINT, &quit, nullptr);

  int rc = 0;
  if (!options.screenshot.empty()) rc = engine::RunScreenshot(options);
  else if (options.headless) rc = engine::RunHeadless(options);
  // The headless runner loads the script itself, for the screen it simulates.
  else if (!options.inputFile.empty() &&
           !engine::ScriptedInput::PlayFile(options.inputFile, {static_cast<float>(options.width), static_cast<float>(options.height)}))
    rc = 2;
#ifdef __EMSCRIPTEN__
  // On success this never comes back: the page's frames go on, main's stack is given up.
  else rc = engine::RunBrowser(options);
#else
  else rc = engine::RunDesktop(options);
#endif
  AI::Trace::Close();
  return rc;
}
