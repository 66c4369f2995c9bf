// Application: facts about the running game and its folders, and the request to quit.
// Screen: the size of the (real or simulated) screen and the sleep setting.
#pragma once

#include "engine/core/ClassName.h"

#include <string>

namespace engine {

class Application {
 public:
  ENGINE_CLASS_NAME("Engine.Application")
  /// Folder for saves, preferences and the log: $XDG_DATA_HOME/Snackora (default
  /// ~/.local/share/Snackora), or what --data-dir set. Created on first use.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  /// Takes the data folder for this run, once at start-up before anything is read or written
  /// there: creates it, takes its exclusive lock (held until the process ends; two games on one
  /// folder would overwrite each other's saves) and removes the temporary files a killed run
  /// left behind. False, with `error` naming the folder, when another game holds it or it
  /// cannot be made.
  static bool OpenDataFolder(std::string* error);
  /// Lets the folder go again (tests).
  static void CloseDataFolder();
  /// Folder of the shipped game data (resources/).
  static std::string resourcesPath();
  static void SetResourcesPath(std::string path);

  static std::string version();
  static std::string productName() { return "Snackora"; }
  /// "LinuxPlayer" for the desktop window, "Headless" for the simulated runner.
  static std::string platform();
  static void SetPlatform(std::string name);
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool dev);
  static bool isHeadless();
  static void SetHeadless(bool headless);

  static bool isFocused();
  /// Between the pause notification and the resume one (the desktop window minimised).
  static bool isPaused();
  /// Frames per second the desktop loop aims at (-1: as fast as vsync allows).
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);

  /// The frame loop ends after the current frame; quit notifications are delivered first.
  static void Quit();
  static bool isQuitRequested();
  /// Quit from a signal handler (SIGTERM, SIGINT): async-signal-safe, seen by the frame loop's
  /// next isQuitRequested, so the run ends through the same quit path as any other.
  static void QuitFromSignal(int signal);

  /// Opens a link in the system browser (desktop), or only records and logs it (headless).
  static void OpenURL(const std::string& url);
  static const std::string& lastOpenedURL();

  /// Frame loop only.
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
  static void ResetQuitRequest();
};

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int width();
  static int height();
  static float dpi();
  static int sleepTimeout();
  static void set_sleepTimeout(int value);
  /// Set by the platform layer (window size, or --window for headless runs).
  static void SetSize(int width, int height, float dpi = 96.0f);
};

}  // namespace engine
