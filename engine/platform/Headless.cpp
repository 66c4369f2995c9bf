/*
 * Runs the game with no window, ticking a simulated clock without waiting for real time, until a
 * frame limit or a quit request. The caller's hooks run just before the scene loads and after each
 * tick. At the end it logs the sounds, takes the quit path and prints how much was run.
 */
#include "engine/platform/Headless.h"

#include "engine/anim/PoseCulling.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/QuitPath.h"

#include <cmath>
#include <map>
#include <cstdio>

namespace engine {

namespace {
/// One line naming what the run would have played, and how often (a headless run has no device).
void LogSoundsHeard() {
  SilentAudioSink* sink = AudioSystem::Get().silentSink();
  if (!sink || sink->counts().empty()) return;
  std::string line = "Headless: sounds played:";
  for (const auto& [clip, count] : sink->counts()) line += " " + clip + " x" + std::to_string(count) + ",";
  // Turns the last comma into a full stop; the early return above ensures there is one.
  line.back() = '.';
  Debug::Log(line);
}
}  // namespace

// The option wins over the project's list. An empty result means there is nothing to start, which
// both run functions treat as an error.
std::string StartSceneName(const LaunchOptions& options) {
  if (!options.scene.empty()) return options.scene;
  const auto& scenes = ProjectSettings::scenes();
  return scenes.empty() ? std::string() : scenes.front();
}

int RunHeadless(const LaunchOptions& options, const std::function<void(Runtime&)>& onStart,
                const std::function<void(Runtime&)>& afterFrame) {
  Application::SetHeadless(true);
  Application::SetPlatform("Headless");
  // Nothing is drawn but a screenshot's frame: the animators pose only what its camera sees.
  SetPoseCulling(options.screenshot.empty() ? PoseCulling::All : PoseCulling::Unseen);
  Screen::SetSize(options.width, options.height);
  Runtime::Options ro;
  ro.clock = std::make_unique<SimulatedClock>(options.fps);
  Runtime rt(std::move(ro));
  std::string scene = StartSceneName(options);
  if (scene.empty()) {
    Debug::LogError("No scene to start: the scene list in ProjectSettings.json is empty.");
    return 1;
  }
  Input::Attach(rt);
  // No device: the silent sink records what would have played.
  if (options.mute) AudioSystem::Get().SetSessionMute(true);
  if (!options.inputFile.empty() && !ScriptedInput::PlayFile(options.inputFile)) return 1;
  if (onStart) onStart(rt);
  if (!rt.LoadSceneNow(scene)) return 1;

  // -1 means no limit, so the run lasts until the game quits. A frame count wins over seconds,
  // which are rounded to whole frames: 0.33 s at 60 fps is 19.8, so 20.
  int64_t frames = -1;
  if (options.frames >= 0) frames = options.frames;
  else if (options.seconds >= 0) frames = static_cast<int64_t>(std::llround(options.seconds * options.fps));
  int64_t ran = 0;
  while ((frames < 0 || ran < frames) && !Application::isQuitRequested()) {
    rt.Tick();
    ++ran;
    if (afterFrame) afterFrame(rt);
  }
  // Counts the frames really run, so an early quit is reported correctly: 90 at 60 fps is 1.50 s.
  double simulated = static_cast<double>(ran) / options.fps;
  LogSoundsHeard();
  QuitLikePause(rt);
  ScriptedInput::Stop();
  std::printf("Ran %lld frames (%.2f s simulated)\n", static_cast<long long>(ran), simulated);
  std::fflush(stdout);
  return 0;
}

}  // namespace engine
