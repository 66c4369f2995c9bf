// Start-up of the desktop game as a new player meets it: from making the window to the first
// frame of the running game scene ("MainScene"), through the real start sequence ("AppLauncher",
// its loading and waits) on the real clock, each frame rendered and presented as the window does.
// A fresh data folder each time, and Mesa's shader cache off, so nothing of an earlier start
// helps. "ms_to_game" is that time; "waits_ms" the time the same sequence takes on the simulated
// clock (its mandated waits, at 60 frames a second, with no drawing); "ms_after_waits" the
// difference: what making the window, building the shaders and drawing the first frames add.
// With DISPLAY set (xvfb-run -a) it uses an SDL window; without, an EGL off-screen context.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/gl/GlContext.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/UiDraw.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kGameScene = "MainScene";

std::string FreshDataDir() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() / ("snackora-startup-bench-" + std::to_string(getpid()) + "-" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

/// Seconds the start sequence takes on the simulated clock until the game scene's first frame.
double SimulatedWaits() {
  engine::Application::SetPersistentDataPath(FreshDataDir());
  engine::Runtime rt;
  if (!rt.LoadSceneNow("AppLauncher")) return -1.0;
  for (int frame = 1; frame < 60 * 30; ++frame) {
    rt.Tick();
    if (rt.activeScene().name() == kGameScene) return frame / 60.0;
  }
  return -1.0;
}

void BM_DesktopStartup(benchmark::State& state) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  engine::Debug::SetLevel(engine::LogLevel::Error);
  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();
  engine::Screen::SetSize(kWidth, kHeight);
  const double waits = SimulatedWaits();
  if (waits < 0) {
    state.SkipWithError("the start sequence never reached the game scene");
    return;
  }
  using clock = std::chrono::steady_clock;
  double total = 0, init = 0, load = 0, frames = 0, render = 0;
  int frameCount = 0;
  std::string label;
  for (auto _ : state) {
    engine::Application::SetPersistentDataPath(FreshDataDir());
    const auto t0 = clock::now();
    std::string error;
    std::unique_ptr<engine::SdlGlContext> window;
    std::unique_ptr<engine::gl::GlContext> egl;
    if (std::getenv("DISPLAY")) {
      window = engine::SdlGlContext::CreateWindow("StartupBench", kWidth, kHeight, &error);
      if (window) window->SetVsync(false);
    }
    if (!window) egl = engine::gl::GlContext::CreateOffscreen(&error);
    if (!window && !egl) {
      state.SkipWithError(("no OpenGL context: " + error).c_str());
      return;
    }
    bool reached = false;
    {
      std::unique_ptr<engine::gl::GlRenderTarget> target;
      if (!window) target = std::make_unique<engine::gl::GlRenderTarget>(kWidth, kHeight, 0);
      engine::gl::GlRenderer renderer;
      if (!renderer.Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      engine::UiDraw ui;
      renderer.overlayPass = [&ui](engine::gl::GlRenderer& r, int w, int h) { ui.Draw(r, w, h); };
      label = std::string(window ? "SDL window, " : "EGL off-screen, ") +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      const auto tInit = clock::now();
      init += std::chrono::duration<double>(tInit - t0).count();
      engine::Runtime::Options options;
      options.clock = std::make_unique<engine::RealClock>();
      engine::Runtime rt(std::move(options));
      if (!rt.LoadSceneNow("AppLauncher")) {
        state.SkipWithError("AppLauncher did not load");
        return;
      }
      const auto tLoad = clock::now();
      load += std::chrono::duration<double>(tLoad - tInit).count();
      while (std::chrono::duration<double>(clock::now() - t0).count() < 30.0) {
        rt.Tick();
        const auto tRender = clock::now();
        renderer.RenderFrame(kWidth, kHeight, target ? target->fbo() : 0);
        if (window) window->Swap();
        glFinish();
        render += std::chrono::duration<double>(clock::now() - tRender).count();
        ++frameCount;
        if (rt.activeScene().name() == kGameScene) {
          reached = true;
          break;
        }
      }
      total += std::chrono::duration<double>(clock::now() - t0).count();
      frames += std::chrono::duration<double>(clock::now() - tLoad).count();
      rt.Shutdown();
    }
    if (!reached) {
      state.SkipWithError("the game scene was not reached within 30 s");
      return;
    }
  }
  const double ms = 1000.0 * total / static_cast<double>(state.iterations());
  state.counters["ms_to_game"] = ms;
  state.counters["waits_ms"] = 1000.0 * waits;
  state.counters["ms_after_waits"] = ms - 1000.0 * waits;
  // Where it goes: the window and the renderer's set-up, loading the launcher scene, the frames
  // up to the game scene's first (of them: drawing), and how many frames that took.
  const double n = static_cast<double>(state.iterations());
  state.counters["init_ms"] = 1000.0 * init / n;
  state.counters["load_ms"] = 1000.0 * load / n;
  state.counters["frames_ms"] = 1000.0 * frames / n;
  state.counters["draw_ms"] = 1000.0 * render / n;
  state.counters["frames"] = frameCount / n;
  state.SetLabel(label);
}
BENCHMARK(BM_DesktopStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
