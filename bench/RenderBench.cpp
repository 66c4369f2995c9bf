// Frame cost of "MainScene" at 1280x720 on Mesa's software renderer (llvmpipe): the simulation
// part of a frame (Runtime::Tick), the rendering part (GlRenderer::RenderFrame up to glFinish)
// and the whole frame, side by side with the baseline of a frame that only clears the screen;
// and the whole frame at 960x540, 1280x720 and 1920x1080, each with and without 4x multisampling.
// With DISPLAY set (xvfb-run -a) the frames go to an SDL window and are presented; without, to an
// off-screen framebuffer of an EGL surfaceless context. Skipped (reported) without any context.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/gl/GlContext.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>
#include <cstdlib>
#include <memory>

namespace {

/// CPU time of the whole process (every thread: the software rasteriser's too), in seconds. Less
/// disturbed than the wall clock when other work shares the machine.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

constexpr int kWidth = 1280, kHeight = 720;

struct Setup {
  std::unique_ptr<engine::gl::GlContext> egl;
  std::unique_ptr<engine::SdlGlContext> window;
  std::unique_ptr<engine::gl::GlRenderTarget> target;
  std::unique_ptr<engine::gl::GlRenderer> renderer;
  std::unique_ptr<engine::Runtime> rt;
  std::string label;

  bool Make(benchmark::State& state, bool loadScene) {
    std::string error;
    if (std::getenv("DISPLAY")) {
      window = engine::SdlGlContext::CreateWindow("RenderBench", kWidth, kHeight, &error);
      if (window) window->SetVsync(false);
    }
    if (!window) egl = engine::gl::GlContext::CreateOffscreen(&error);
    if (!window && !egl) {
      state.SkipWithError(("no OpenGL context: " + error).c_str());
      return false;
    }
    renderer = std::make_unique<engine::gl::GlRenderer>();
    if (!renderer->Init(&error)) {
      state.SkipWithError(error.c_str());
      return false;
    }
    if (!window) target = std::make_unique<engine::gl::GlRenderTarget>(kWidth, kHeight, 0);
    label = std::string(window ? "SDL window, " : "EGL off-screen, ") +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Debug::SetLevel(engine::LogLevel::Error);
    engine::RegisterEngineTypes();
    snackora::RegisterGameTypes();
    engine::Screen::SetSize(kWidth, kHeight);
    rt = std::make_unique<engine::Runtime>();
    if (loadScene && !rt->LoadSceneNow("MainScene")) {
      state.SkipWithError("MainScene did not load");
      return false;
    }
    rt->RunFrames(30);  // settle: first starts, first uploads
    Render();
    return true;
  }
  void Render() {
    int w = kWidth, h = kHeight;
    if (window) window->DrawableSize(w, h);
    renderer->RenderFrame(w, h, target ? target->fbo() : 0);
    if (window) window->Swap();
    glFinish();
  }
  ~Setup() {
    rt.reset();
    renderer.reset();
    target.reset();
    window.reset();
    egl.reset();
  }
};

void BM_MainSceneSimulation(benchmark::State& state) {
  Setup s;
  if (!s.Make(state, true)) return;
  for (auto _ : state) s.rt->Tick();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(s.label);
}
BENCHMARK(BM_MainSceneSimulation)->Unit(benchmark::kMillisecond);

void BM_MainSceneRender(benchmark::State& state) {
  Setup s;
  if (!s.Make(state, true)) return;
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) s.Render();
  state.counters["cpu_ms"] = 1000.0 * (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["draws"] = s.renderer->stats().drawCalls;
  state.counters["casters"] = s.renderer->stats().shadowCasters;
  state.counters["drawn"] = s.renderer->stats().renderersDrawn;
  state.counters["culled"] = s.renderer->stats().renderersCulled;
  state.SetLabel(s.label);
}
BENCHMARK(BM_MainSceneRender)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The whole frame; "fps" is frames per second and "sim_share" the part of the frame spent in
/// the simulation (the rest is rendering).
void BM_MainSceneFrame(benchmark::State& state) {
  Setup s;
  if (!s.Make(state, true)) return;
  using clock = std::chrono::steady_clock;
  double sim = 0, total = 0;
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    auto t0 = clock::now();
    s.rt->Tick();
    auto t1 = clock::now();
    s.Render();
    auto t2 = clock::now();
    sim += std::chrono::duration<double>(t1 - t0).count();
    total += std::chrono::duration<double>(t2 - t0).count();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()) / total);
  state.counters["cpu_ms"] = 1000.0 * (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
  state.counters["sim_share"] = benchmark::Counter(total > 0 ? sim / total : 0);
  state.SetLabel(s.label);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The whole frame of "MainScene" at a size (width, height) with or without multisampling
/// (samples), drawn into a framebuffer of that size and resolved, as the window's present would,
/// `at` seconds of game time after the start (120: the restaurant full of customers, staff and
/// cars). "fps" counts whole frames (simulation and rendering); "drawn" the renderers in view.
void BM_MainSceneFrameAt(benchmark::State& state) {
  Setup s;
  if (!s.Make(state, true)) return;
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int samples = static_cast<int>(state.range(2));
  if (const int64_t at = state.range(3); at > 0) s.rt->RunFrames(static_cast<int>(at * 60));
  engine::gl::GlRenderTarget target(w, h, samples);
  // Multisampled: the samples are resolved into a single-sample copy, as a present does.
  std::unique_ptr<engine::gl::GlRenderTarget> resolved;
  if (samples > 0) resolved = std::make_unique<engine::gl::GlRenderTarget>(w, h, 0);
  if (!target.ok() || (resolved && !resolved->ok())) {
    state.SkipWithError("no framebuffer of that size and sample count");
    return;
  }
  auto frame = [&] {
    s.rt->Tick();
    s.renderer->RenderFrame(w, h, target.fbo());
    if (resolved) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved->fbo());
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glFinish();
  };
  frame();
  using clock = std::chrono::steady_clock;
  double total = 0;
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    auto t0 = clock::now();
    frame();
    total += std::chrono::duration<double>(clock::now() - t0).count();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()) / total);
  state.counters["drawn"] = s.renderer->stats().renderersDrawn;
  state.counters["cpu_ms"] = 1000.0 * (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
  state.SetLabel(s.label);
}
BENCHMARK(BM_MainSceneFrameAt)
    ->ArgNames({"w", "h", "msaa", "at"})
    ->Args({960, 540, 0, 0})
    ->Args({960, 540, 4, 0})
    ->Args({1280, 720, 0, 0})
    ->Args({1280, 720, 4, 0})
    ->Args({1920, 1080, 0, 0})
    ->Args({1920, 1080, 4, 0})
    ->Args({1280, 720, 0, 120})
    ->Args({1280, 720, 4, 120})
    ->Args({390, 844, 4, 0})  // a phone's page at device pixel ratio 1 (tests/web/figures.sh)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Baseline: an empty scene with one camera, so the frame is a clear and a present.
void BM_ClearOnlyFrame(benchmark::State& state) {
  Setup s;
  if (!s.Make(state, false)) return;
  s.rt->CreateScene("Empty");
  auto* go = engine::GameObject::Create("Camera");
  go->set_tag("MainCamera");
  go->AddComponent<engine::Camera>();
  for (auto _ : state) {
    s.rt->Tick();
    s.Render();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(s.label);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
