// Frame cost of the restaurant's people against the Detour crowd that moves them.
//
// BM_CustomerTick/N: the restaurant, its navigation surface and its simulation (shop, queue,
// seats, bathroom, waypoints, spawner) with N customers in the pool and N placed, and nothing
// else (no cars, kitchen, playground, seated crowds, UI; the looks' animators switched off). One
// iteration is one Runtime frame: the customers' states through the update manager, routines,
// the agents' sync and the crowd step. BM_MainSceneHeadlessFrame/stage:S: one headless frame of
// "MainScene" with its whole population, as a headless run has it (no poses written), on the
// stage save S of tests/fixtures/stages (0 a new restaurant, 1 half built, 2 every unit at its
// highest level: the customers follow the income, 13, 39 and 109 a minute), after two minutes
// of play.
//
// Both report, from the same run, the time of a bare Detour crowd update with the same agents
// on the same mesh: a second dtCrowd that mirrors ours (agents added and removed with ours, with
// their parameters, move targets and velocity requests), stepped on its own and timed alone. The
// counters: "ours_us" and "bare_us" per frame, and "ratio" = ours / bare, all in processor time
// of the benchmark's thread (a busy machine's other programs do not count; the timer's own
// call, a fraction of a microsecond, counts on both sides).
// The update loop moved to a module of its own; the older place for comparisons with a baseline.
#if __has_include("Game.Core.Loop/GameLoopUpdateManager.h")
#include "Game.Core.Loop/GameLoopUpdateManager.h"
#else
#include "Game.Core.Public/GameLoopUpdateManager.h"
#endif
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "game/Spawner/SpawnManager.h"
#include "game/Static_Crowd/Audience.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#if __has_include("engine/anim/PoseCulling.h")
#include "engine/anim/PoseCulling.h"
#define BENCH_HAS_POSE_CULLING 1
#endif

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

/// The benchmark thread's own processor time: the machine is shared, and a wall clock would
/// count the time other programs held the processor, unevenly between the two sides.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
  }
};

/// A dtCrowd that follows the navigation world's crowd, its agents and requests, frame by frame.
/// The world makes its crowd again, twice the size, when it outgrows it: the mirror then starts
/// again too, with the same size (it kept the old crowd once and wrote past its own table).
class BareMirror {
 public:
  explicit BareMirror(engine::NavWorld& world) : _world(world) {}
  ~BareMirror() { dtFreeCrowd(_bare); }
  BareMirror(const BareMirror&) = delete;
  BareMirror& operator=(const BareMirror&) = delete;

  /// Untimed: agents in and out, parameters and requests copied from ours.
  void Sync() {
    dtCrowd* ours = _world.crowd();
    if (!ours) return;
    // A crowd made again may sit where the old one was: its size tells them apart too.
    if (ours != _ours || ours->getAgentCount() != static_cast<int>(_map.size())) Follow(*ours);
    for (int i = 0; i < ours->getAgentCount(); ++i) {
      const dtCrowdAgent* o = ours->getAgent(i);
      Link& l = _map[static_cast<size_t>(i)];
      if (!o->active) {
        if (l.bare >= 0) _bare->removeAgent(l.bare);
        l = Link{};
        continue;
      }
      if (l.bare < 0) {
        l.bare = _bare->addAgent(o->npos, &o->params);
        if (l.bare < 0) continue;
        l.params = o->params;
      }
      if (std::memcmp(&l.params, &o->params, sizeof(dtCrowdAgentParams)) != 0) {
        _bare->updateAgentParameters(l.bare, &o->params);
        l.params = o->params;
      }
      const bool changed = l.state != o->targetState || l.ref != o->targetRef || dtVdist2DSqr(l.pos, o->targetPos) > 1e-6f;
      if (!changed) continue;
      if (o->targetState == DT_CROWDAGENT_TARGET_VELOCITY) _bare->requestMoveVelocity(l.bare, o->targetPos);  // the velocity, in this state
      else if (o->targetState == DT_CROWDAGENT_TARGET_NONE) _bare->resetMoveTarget(l.bare);
      else if (o->targetRef) _bare->requestMoveTarget(l.bare, o->targetRef, o->targetPos);
      l.state = o->targetState;
      l.ref = o->targetRef;
      dtVcopy(l.pos, o->targetPos);
    }
  }
  /// Timed: the bare crowd step alone.
  double Step(float dt) {
    const auto t0 = Clock::now();
    _bare->update(dt, nullptr);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }

 private:
  struct Link {
    int bare = -1;
    dtCrowdAgentParams params{};
    unsigned char state = 0;
    dtPolyRef ref = 0;
    float pos[3] = {0, 0, 0};
  };
  /// A fresh bare crowd the size of `ours`, on its mesh.
  void Follow(dtCrowd& ours) {
    dtFreeCrowd(_bare);
    _bare = dtAllocCrowd();
    const dtNavMesh* mesh = ours.getNavMeshQuery()->getAttachedNavMesh();
    _bare->init(ours.getAgentCount(), 2.0f, const_cast<dtNavMesh*>(mesh));
    engine::NavWorld::SetUpAvoidance(*_bare);
    _map.assign(static_cast<size_t>(ours.getAgentCount()), Link{});
    _ours = &ours;
  }

  engine::NavWorld& _world;
  const dtCrowd* _ours = nullptr;
  dtCrowd* _bare = nullptr;
  std::vector<Link> _map;
};

void Report(benchmark::State& state, double ours, double bare, int agents) {
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours / n * 1e6;
  state.counters["bare_us"] = bare / n * 1e6;
  state.counters["ratio"] = bare > 0.0 ? ours / bare : 0.0;
  state.counters["agents"] = agents;
}

/// Runs `rt` frame by frame while the mirror follows its crowd; ours timed per Tick.
void Measure(benchmark::State& state, engine::Runtime& rt) {
  engine::NavWorld* world = engine::NavWorld::Find();
  if (!world || !world->crowd()) {
    state.SkipWithError("no navigation crowd");
    return;
  }
  BareMirror mirror(*world);
  mirror.Sync();
  double ours = 0.0, bare = 0.0;
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rt.Tick();
    ours += std::chrono::duration<double>(Clock::now() - t0).count();
    mirror.Sync();
    bare += mirror.Step(dt);
  }
  Report(state, ours, bare, world->agentCount());
}

void Quiet() {
  engine::Debug::SetLevel(engine::LogLevel::Error);
  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();
}

void BM_CustomerTick(benchmark::State& state) {
  Quiet();
  const int n = static_cast<int>(state.range(0));
  engine::Runtime::Options options;
  options.loadProjectSettings = true;
  engine::Runtime rt(std::move(options));
  rt.CreateScene("Customers");
  engine::GameObject::Create("GameLoopUpdateManager")->AddComponent<Game::Core::Public::GameLoopUpdateManager>();
  engine::GameObject* restaurant = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Restaurant/Restaurant"));
  auto* surface = restaurant->AddComponent<engine::NavMeshSurface>();
  surface->agentRadius = 0.25f;
  surface->agentHeight = 1.8f;
  surface->agentClimb = 0.3f;
  surface->voxelSize = 0.125f;
  engine::GameObject* simulation = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Restaurant/Simulation"));
  for (const char* part : {"DriveInLife", "PlaygroundLife", "KitchenLife", "SimulationOverlay"})
    for (engine::Transform* c : simulation->transform()->children())
      if (c->gameObject()->name() == part) engine::Object::DestroyImmediate(c->gameObject());
  for (auto* crowd : engine::Object::FindObjectsOfType<Static_Crowd::Audience>()) engine::Object::DestroyImmediate(crowd);
  auto* spawner = engine::Object::FindObjectOfType<Spawner::SpawnManager>();
  if (!spawner || !spawner->_pool || spawner->_spawnAreas.empty()) {
    state.SkipWithError("the simulation has no customer spawner");
    return;
  }
  spawner->_pool->_size = n;
  for (auto& a : spawner->_spawnAreas) a.Amount = n / static_cast<int32_t>(spawner->_spawnAreas.size());
  spawner->_spawnAreas[0].Amount += n % static_cast<int32_t>(spawner->_spawnAreas.size());
  rt.RunFrames(60 * 30);  // half a minute: the queue forms, the first eat, the rest stroll
  // The customer tick is the states, the agents and the crowd: the looks' animators (every
  // pooled customer's, made with the pool) are part of the whole frame below, not of this.
  for (auto* animator : engine::Object::FindObjectsOfType<engine::Animator>(true)) animator->set_enabled(false);
  Measure(state, rt);
}
BENCHMARK(BM_CustomerTick)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond)->Iterations(6000);

/// A fresh data folder holding the stage save `name` (tests/fixtures/stages/<name>: "new" a new
/// restaurant, "mid" half built, "max" every unit at its highest level).
std::string StageDataFolder(const char* name) {
  namespace fs = std::filesystem;
  // The built-in resources folder lies in the source tree, beside tests/.
  const fs::path stages = fs::path(engine::Application::resourcesPath()).parent_path() / "tests" / "fixtures" / "stages";
  const fs::path dir = fs::temp_directory_path() / ("snackora-frame-bench-" + std::to_string(getpid()) + "-" + name);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (!fs::is_directory(stages / name)) std::fprintf(stderr, "no stage save %s: a new restaurant\n", (stages / name).c_str());
  fs::copy(stages / name, dir, fs::copy_options::recursive, ec);
  return dir.string();
}

void BM_MainSceneHeadlessFrame(benchmark::State& state) {
  static constexpr const char* kStages[] = {"new", "mid", "max"};
  Quiet();
#ifdef BENCH_HAS_POSE_CULLING
  engine::SetPoseCulling(engine::PoseCulling::All);  // as a headless run: nothing is drawn
#endif
  const char* stage = kStages[state.range(0)];
  state.SetLabel(stage);
  const std::string data = StageDataFolder(stage);
  engine::Application::SetPersistentDataPath(data);
  engine::Screen::SetSize(1280, 720);
  {
    engine::Runtime rt;
    if (!rt.LoadSceneNow("MainScene")) {
      state.SkipWithError("MainScene did not load");
      return;
    }
    rt.RunFrames(60 * 120);  // two minutes: the arrivals reach their pace, the first go home
    const auto* income = engine::Object::FindObjectOfType<Snackora::Economy::RestaurantIncome>();
    state.counters["customers_a_minute"] = income ? income->figures().customers : 0.0;
    Measure(state, rt);
  }
#ifdef BENCH_HAS_POSE_CULLING
  engine::SetPoseCulling(engine::PoseCulling::Off);
#endif
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainSceneHeadlessFrame)->ArgName("stage")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
