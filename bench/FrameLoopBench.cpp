// Frame-loop overhead: one Runtime frame with 10,000 components that have an Update, against a
// plain loop calling the same virtual Update on 10,000 separately allocated components.
// Both report the time per Update call; the ratio frame loop / plain loop is the loop's overhead
// (goal: at most 1.5).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCount = 10000;

class Ticker : public engine::Component {
 public:
  void Update() override { value += step; }
  int64_t value = 0;
  int64_t step = 1;
};

/// "per_call": seconds per Update call (shown in ns); the ratio of the two benchmarks' values
/// is the frame loop's overhead over a bare virtual call.
void PerCall(benchmark::State& state) {
  state.counters["per_call"] =
      benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameLoop_10k_Updates(benchmark::State& state) {
  engine::Runtime::Options options;
  options.loadProjectSettings = false;
  engine::Runtime rt(std::move(options));
  std::vector<Ticker*> tickers;
  tickers.reserve(kCount);
  for (int i = 0; i < kCount; ++i) tickers.push_back(engine::GameObject::Create("T")->AddComponent<Ticker>());
  rt.RunFrames(3);  // Start, and the first walks drop the handlers the type lacks
  for (auto _ : state) {
    rt.Tick();
    benchmark::ClobberMemory();
  }
  PerCall(state);
  benchmark::DoNotOptimize(tickers.front()->value);
}
BENCHMARK(BM_FrameLoop_10k_Updates)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop_10k_Updates(benchmark::State& state) {
  std::vector<std::unique_ptr<engine::Component>> owned;
  std::vector<engine::Component*> items;
  owned.reserve(kCount);
  items.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    owned.push_back(std::make_unique<Ticker>());
    items.push_back(owned.back().get());
  }
  for (auto _ : state) {
    for (engine::Component* c : items) c->Update();
    benchmark::ClobberMemory();
  }
  PerCall(state);
  benchmark::DoNotOptimize(static_cast<Ticker*>(items.front())->value);
}
BENCHMARK(BM_PlainVirtualLoop_10k_Updates)->Unit(benchmark::kMicrosecond);

}  // namespace
