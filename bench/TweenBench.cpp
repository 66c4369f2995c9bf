// Frame cost of the tween manager: N endless float tweens advanced by Runtime::Tick, against a
// baseline frame hook that animates the same N values by hand (same ease, same clock).
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void BM_TweenManagerFrame(benchmark::State& state) {
  engine::Runtime rt;
  rt.CreateScene("Bench");
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n, 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[i];
    engine::tween::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
        ->SetLoops(-1, engine::LoopType::Yoyo);
  }
  rt.Tick();
  for (auto _ : state) rt.Tick();
  benchmark::DoNotOptimize(values.data());
}

void BM_HandAnimatedFrameBaseline(benchmark::State& state) {
  engine::Runtime rt;
  rt.CreateScene("Bench");
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n, 0.0f);
  rt.AddHook(engine::FramePhase::Tweens, [&values, n] {
    double t = engine::Time::timeAsDouble();
    for (int i = 0; i < n; ++i) {
      double d = 1.0 + 0.001 * i;
      double p = std::fmod(t, 2.0 * d) / d;
      float x = static_cast<float>(p <= 1.0 ? p : 2.0 - p);
      values[i] = engine::EaseEvaluate(engine::Ease::OutQuad, x);
    }
  });
  rt.Tick();
  for (auto _ : state) rt.Tick();
  benchmark::DoNotOptimize(values.data());
}

}  // namespace

BENCHMARK(BM_TweenManagerFrame)->Arg(100)->Arg(1000);
BENCHMARK(BM_HandAnimatedFrameBaseline)->Arg(100)->Arg(1000);
