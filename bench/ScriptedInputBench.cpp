// Scripted input with many fingers: N ten-finger holds one after another (each lifted before
// the next), parsed and played to the end on the simulated clock, against a baseline of the
// same number of frames with no script. The cost per hold stays flat as N grows: finger ids
// come from a free list, and no more than ten fingers are ever down.
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double kStep = 0.05;  // seconds from one hold to the next (three frames)

std::string Holds(int n) {
  std::string script;
  for (int i = 0; i < n; ++i) script += std::to_string(i * kStep) + " hold 10 0.03 640 360\n";
  return script;
}

int FramesFor(int n) { return static_cast<int>(n * kStep * 60.0) + 10; }

void BM_ScriptedTenFingerHolds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string script = Holds(n);
  engine::Debug::SetConsoleEnabled(false);  // a line per hold ended
  for (auto _ : state) {
    engine::Runtime rt;
    engine::Screen::SetSize(1280, 720);
    engine::Input::Attach(rt);
    auto parsed = engine::ParseInputScript(script, {1280, 720});
    if (!parsed.ok()) state.SkipWithError(parsed.errors.front().c_str());
    engine::ScriptedInput::Play(std::move(parsed.actions));
    int frames = 0;
    while (!engine::ScriptedInput::current()->finished() && frames < 2 * FramesFor(n)) {
      rt.Tick();
      ++frames;
    }
    engine::ScriptedInput::Stop();
  }
  engine::Debug::SetConsoleEnabled(true);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_SameFramesWithoutScriptBaseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::Runtime rt;
    engine::Screen::SetSize(1280, 720);
    engine::Input::Attach(rt);
    for (int frame = 0; frame < FramesFor(n); ++frame) rt.Tick();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_ScriptedTenFingerHolds)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameFramesWithoutScriptBaseline)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
