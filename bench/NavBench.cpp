// Frame cost of navigation on the restaurant's baked mesh: 100 agents walking between the
// restaurant's places, moved through NavWorld (our NavMeshAgent layer: requests, speed control,
// transforms and rotation) against a bare dtCrowd update of 100 agents with the same settings
// and the same walks on the same mesh. Also the bake itself, and collecting the geometry it
// bakes from (what a start pays even when it takes a stored bake).
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Both crowd benchmarks walk this many agents, and the bare crowd's 128 slots must stay at or
// above it.
constexpr int kAgents = 100;
constexpr float kDt = 1.0f / 60.0f;

// Each benchmark builds its own. The surface lives in the scene of `rt`, so the plain pointer is
// good only as long as `rt` is.
struct RestaurantNav {
  std::unique_ptr<engine::Runtime> rt;
  engine::NavMeshSurface* surface = nullptr;
  std::vector<engine::Vector3> places;

  RestaurantNav() {
    engine::RegisterEngineTypes();
    rt = std::make_unique<engine::Runtime>();
    rt->CreateScene("Bench");
    engine::GameObject* r = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Restaurant/Restaurant"));
    surface = r->AddComponent<engine::NavMeshSurface>();
    // A name that is not found is skipped, so there can be fewer than ten places. Their order here
    // sets the walks, as agents go from one entry to the next.
    for (const char* n : {"SpawnAreaWest", "SpawnAreaEast", "CounterPlace", "QueuePoint3", "BathroomPoint1",
                          "HomePoint0", "HomePoint1", "DiningArea", "EntranceArea", "PlaygroundArea"})
      if (engine::GameObject* go = engine::GameObject::Find(n)) places.push_back(go->transform()->position());
  }
  // Wraps around, so a leg counter can grow without end: with ten places, 10 gives the first again
  // and 23 the fourth. At least one place must have been found, as the modulo needs a size above
  // zero.
  engine::Vector3 Place(int i) const { return places[static_cast<size_t>(i) % places.size()]; }
};

// Only NavWorld::Update and the arrival checks are timed. The runtime is never ticked, so no other
// part of a frame counts.
void BM_NavMeshAgentsFrame(benchmark::State& state) {
  RestaurantNav nav;
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<int> leg(kAgents);
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Agent");
    go->transform()->set_position(nav.Place(i));
    auto* a = go->AddComponent<engine::NavMeshAgent>();
    a->speed = 2.7f;
    leg[i] = i + 1;
    a->SetDestination(nav.Place(leg[i]));
    agents.push_back(a);
  }
  engine::NavWorld& world = engine::NavWorld::Get();
  for (auto _ : state) {
    // An agent whose path is still pending keeps its leg; otherwise it could skip places before
    // setting off. Agent 3 starts at place 3, heads for 4, and within 0.5 of it turns to 5.
    for (int i = 0; i < kAgents; ++i)
      if (agents[i]->remainingDistance() < 0.5f && !agents[i]->pathPending()) agents[i]->SetDestination(nav.Place(++leg[i]));
    world.Update(kDt);
  }
  state.counters["agents"] = kAgents;
}

void BM_BareDetourCrowdFrame(benchmark::State& state) {
  RestaurantNav nav;
  dtNavMesh* mesh = nav.surface->navMeshData()->navMesh();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, 2.0f, mesh);
  // The same crowd settings as the agents' world.
  engine::NavWorld::SetUpAvoidance(*crowd);
  // 2.7 is the speed given to the engine's agents above; the two must change together for the
  // ratio to mean anything.
  const dtCrowdAgentParams p = engine::NavWorld::AgentParams(0.5f, 2.0f, 8.0f, 2.7f);
  const float ext[3] = {4.0f, 4.0f, 4.0f};
  dtQueryFilter filter;
  // Detour wants a polygon and a point on it, so the target is first moved to the nearest mesh
  // point within 4 units along each axis. That point goes back to the caller, since arrival is
  // measured to where the agent can really get, not to the raw place. With no polygon in reach,
  // ref stays 0 and the crowd refuses the request.
  auto request = [&](int idx, const engine::Vector3& target, engine::Vector3& snapped) {
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(&target.x, ext, &filter, &ref, &snapped.x);
    crowd->requestMoveTarget(idx, ref, &snapped.x);
  };
  std::vector<int> leg(kAgents);
  std::vector<engine::Vector3> targets(kAgents);
  for (int i = 0; i < kAgents; ++i) {
    engine::Vector3 start = nav.Place(i), snapped;
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(&start.x, ext, &filter, &ref, &snapped.x);
    // A fresh crowd hands out its slots from 0 upwards, so agent i sits in slot i; the timed loop
    // relies on this when it calls getAgent(i).
    int idx = crowd->addAgent(&snapped.x, &p);
    leg[i] = i + 1;
    request(idx, nav.Place(leg[i]), targets[i]);
  }
  for (auto _ : state) {
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      // The valid state means the path has been found, the counterpart of the pathPending check in
      // the engine's benchmark.
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist(ag->npos, &targets[i].x) < 0.5f)
        request(i, nav.Place(++leg[i]), targets[i]);
    }
    crowd->update(kDt, nullptr);
  }
  // Freed by hand while `nav` still holds the mesh the crowd points to.
  dtFreeCrowd(crowd);
  state.counters["agents"] = kAgents;
}

// Must copy each setting that shapes the bake; one left out would keep its default, and the
// benchmark would time a different mesh from the surface's.
engine::NavMeshBuildSettings SettingsOf(const engine::NavMeshSurface& s) {
  engine::NavMeshBuildSettings b;
  b.agentRadius = s.agentRadius;
  b.agentHeight = s.agentHeight;
  b.agentSlope = s.agentSlope;
  b.agentClimb = s.agentClimb;
  b.voxelSize = s.voxelSize;
  b.minRegionArea = s.minRegionArea;
  return b;
}

void BM_BakeRestaurant(benchmark::State& state) {
  RestaurantNav nav;
  int polygons = 0;
  // Recast itself, every time (the surface would take its earlier bake of the same geometry).
  for (auto _ : state) {
    // Collecting the geometry is timed here too; subtract BM_CollectRestaurantGeometry to get the
    // build alone. A failed build shows as 0 polygons.
    auto data = engine::NavMeshData::Build(nav.surface->CollectGeometry(), SettingsOf(*nav.surface));
    polygons = data ? data->polygonCount() : 0;
  }
  state.counters["polygons"] = polygons;
}

void BM_CollectRestaurantGeometry(benchmark::State& state) {
  RestaurantNav nav;
  size_t triangles = 0;
  for (auto _ : state) {
    engine::NavMeshGeometry geo = nav.surface->CollectGeometry();
    triangles = geo.walkable.size();
    benchmark::DoNotOptimize(geo.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}

}  // namespace

BENCHMARK(BM_NavMeshAgentsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDetourCrowdFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeRestaurant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectRestaurantGeometry)->Unit(benchmark::kMillisecond);
