/*
 * Holds process-wide application and screen state in one struct that the static accessors read and
 * write, resolves and locks the data folder, and passes web links on to the desktop or browser.
 * Nothing here asks the system for focus, pause or window size; the getters return what was last
 * set. A custom data path has to be set before OpenDataFolder, which locks whatever path is
 * current at that moment. Quitting is only a request that others must poll.
 */
#include "engine/core/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
// The url arrives as an address in the module's memory, so UTF8ToString has to turn it into a
// JavaScript string first.
EM_JS(void, snackora_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
}
#endif

namespace {
struct AppState {
  std::string dataPath;
  std::string resourcesPath = SNACKORA_RESOURCES_DIR;
  std::string platform = "LinuxPlayer";
  std::string lastUrl;
  bool dev = false;
  bool headless = false;
  bool focused = true;
  bool paused = false;
  bool quit = false;
  int targetFrameRate = -1;
  int width = 1280, height = 720;
  float dpi = 96.0f;
  int sleepTimeout = Screen::SystemSetting;
  std::unique_ptr<FileSystem::FolderLock> dataLock;
};
// A function-local static is built on first use, so the accessors also work when called during
// another file's static initialisation.
AppState& S() {
  static AppState s;
  return s;
}

// A variable that is set but empty counts as unset; otherwise the result would be a path directly
// under the root. The last fallback is relative to the working directory.
std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/Snackora";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/Snackora";
  return "./SnackoraData";
}
}  // namespace

std::string Application::persistentDataPath() {
  auto& s = S();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  // The folder is created again on every call, in case it has been removed. The error code keeps a
  // failure from throwing, and the path is returned either way.
  std::error_code ec;
  std::filesystem::create_directories(s.dataPath, ec);
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }

bool Application::OpenDataFolder(std::string* error) {
  auto& s = S();
  const std::string folder = persistentDataPath();
  // The old lock is released before the new one is requested, so opening the same folder twice
  // does not collide with this process's own lock. If acquiring then fails, no lock is held.
  s.dataLock.reset();
  std::string why;
  s.dataLock = FileSystem::FolderLock::Acquire(folder, &why);
  if (!s.dataLock) {
    if (error)
      *error = why == "in use by another process" ? "the data folder " + folder + " is " + why
                                                  : "the data folder " + folder + " cannot be used: " + why;
    return false;
  }
  // With the lock held no other game writes here, so every temporary file is a dead run's.
  if (int removed = FileSystem::RemoveStaleTemporaries(folder); removed > 0)
    Debug::Log(engine::LogPrefix(Application::kShortName, "OpenDataFolder") + "removed " + std::to_string(removed) + " temporary file" +
               (removed == 1 ? "" : "s") + " left by an earlier run in " + folder);
  return true;
}

void Application::CloseDataFolder() { S().dataLock.reset(); }
std::string Application::resourcesPath() { return S().resourcesPath; }
void Application::SetResourcesPath(std::string path) { S().resourcesPath = std::move(path); }
std::string Application::version() { return SNACKORA_VERSION; }
std::string Application::platform() { return S().platform; }
void Application::SetPlatform(std::string name) { S().platform = std::move(name); }
bool Application::isDevelopmentBuild() { return S().dev; }
void Application::SetDevelopmentBuild(bool dev) { S().dev = dev; }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }
bool Application::isFocused() { return S().focused; }
void Application::SetFocused(bool focused) { S().focused = focused; }
bool Application::isPaused() { return S().paused; }
void Application::SetPaused(bool paused) { S().paused = paused; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::set_targetFrameRate(int fps) { S().targetFrameRate = fps; }
namespace {
// A signal handler may write only a few kinds of object, and volatile sig_atomic_t is one of them.
// That is why this flag lives outside AppState, which is reached through a function with a lazily
// built static.
volatile std::sig_atomic_t g_quitSignal = 0;
}  // namespace

void Application::Quit() { S().quit = true; }
bool Application::isQuitRequested() { return S().quit || g_quitSignal != 0; }
// Signal numbers are positive, so storing the number itself also serves as the "requested" mark.
void Application::QuitFromSignal(int signal) { g_quitSignal = signal; }
// Both sources must be cleared, since isQuitRequested reports true while either is set.
void Application::ResetQuitRequest() {
  S().quit = false;
  g_quitSignal = 0;
}

void Application::OpenURL(const std::string& url) {
  // Recorded before every early return, so a headless run can still check which link was asked
  // for.
  S().lastUrl = url;
  Debug::Log(engine::LogPrefix(Application::kShortName, "OpenURL") + url);
  if (S().headless) return;
#ifdef __EMSCRIPTEN__
  // The browser build: a new tab, which gets no handle on the game's page.
  if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0)
    snackora_open_tab(url.c_str());
  return;
#endif
  // Only web links are handed to the desktop; the argument is passed as one word, never parsed by a shell.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
  // With a null argument std::system reports whether a command processor exists; 0 means there is
  // none to run the command.
  if (std::system(nullptr) == 0) return;
  std::string quoted = "'";
  for (char c : url) {
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  quoted += "'";
  // The trailing ampersand puts the opener in the background, so the frame does not wait for a
  // browser. The return code therefore says nothing about whether the link opened.
  int rc = std::system(("xdg-open " + quoted + " >/dev/null 2>&1 &").c_str());
  (void)rc;
}

const std::string& Application::lastOpenedURL() { return S().lastUrl; }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { S().sleepTimeout = value; }
// Until the first call the getters report 1280 by 720 at 96 dpi.
void Screen::SetSize(int width, int height, float dpi) {
  S().width = width;
  S().height = height;
  S().dpi = dpi;
}

}  // namespace engine
