// Cost of copying a template, as the customer pool and the characters' looks do at the start
// (Instantiate: the copy built, its references pointed into the copy, its Awake and OnEnable
// run; then destroyed again, untimed). /0: a customer's look ("Characters/Looks/Customer0":
// the body's joints, renderers, animator); /1: a pooled customer ("Characters/Customer": its
// states, agent and mood bubble, whose Awake copies a look in turn). "us_per_copy" per copy.
#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_InstantiateTemplate(benchmark::State& state) {
  static constexpr const char* kTemplates[] = {"Characters/Looks/Customer0", "Characters/Customer"};
  const char* path = kTemplates[state.range(0)];
  state.SetLabel(path);
  engine::Debug::SetLevel(engine::LogLevel::Error);
  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();
  engine::Runtime rt;
  rt.CreateScene("Copies");
  engine::GameObject* original = engine::Resources::Load<engine::GameObject>(path);
  if (!original) {
    state.SkipWithError("no such template");
    return;
  }
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::GameObject* copy = engine::Instantiate(original);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine::Object::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["us_per_copy"] = seconds / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_InstantiateTemplate)->ArgName("template")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
