// Navigation: the baked surface, its queries, and agents walking it frame by frame on the
// simulated clock.
#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/nav/NavTestObjects.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace engine {
namespace {

using navtest::Box;

/// Distance across the ground; the baked mesh lies up to a few centimetres above the floor.
float Flat(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

/// A 20 x 20 m floor (top at y = 0) with a wall across the middle: x in [-0.5, 0.5], z in [-5, 5].
class NavigationTest : public ::testing::Test {
 protected:
  // Each test gets a fresh Runtime with its own scene, so no mesh or agent carries over from the
  // test before. Registration runs again every time and must tolerate that; the scene JSON test
  // needs it to find components by type name.
  void SetUp() override {
    RegisterEngineTypes();
    rt = std::make_unique<Runtime>();
    rt->CreateScene("Nav");
  }

  // The boxes come before the surface because adding the component to an active object bakes at
  // once from the children present. Anything added or moved later needs a BuildNavMesh call. Other
  // tests also rely on the order of the children: 0 is the floor, 1 the wall.
  NavMeshSurface* MakeLevel() {
    GameObject* level = GameObject::Create("Level");
    Box("Floor", level->transform(), {0.0f, -0.05f, 0.0f}, {20.0f, 0.1f, 20.0f});
    Box("Wall", level->transform(), {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});
    return level->AddComponent<NavMeshSurface>();
  }
  // The position is set before the component is added, so the agent joins the mesh at that spot
  // and not at the origin. With no mesh yet, it waits for one.
  NavMeshAgent* MakeAgent(const Vector3& at, float speed = 3.5f) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->set_position(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    return agent;
  }
  // Half a metre is more than the stopping distances used here, so an agent that halts short of
  // its goal still counts. It may also still be moving, which is why tests that check the final
  // position run a little longer first. Without a path the distance is infinite and this is false.
  static bool Arrived(const NavMeshAgent& a) { return a.remainingDistance() < 0.5f && !a.pathPending(); }
  /// Ticks until `done` (true) or `seconds` of frames have run (false).
  bool RunUntil(const std::function<bool()>& done, float seconds = 20.0f) {
    // A second counts as 60 ticks, so the default is 1200. The condition is tested after each tick
    // and therefore sees the finished frame; it also runs once per frame, which lets tests put
    // per-frame checks inside it.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      rt->Tick();
      if (done()) return true;
    }
    return false;
  }

  std::unique_ptr<Runtime> rt;
  // The two points face each other across the wall on z = 0, so the straight 10 m line between
  // them is blocked and a walk has to pass one of the wall's ends.
  const Vector3 A{-5.0f, 0.0f, 0.0f};
  const Vector3 B{5.0f, 0.0f, 0.0f};
};

TEST_F(NavigationTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  ASSERT_TRUE(MakeLevel()->navMeshData());
  NavMeshAgent* agent = MakeAgent(A);
  agent->stoppingDistance = 0.3f;
  agent->angularSpeed = 180.0f;
  agent->transform()->set_rotation(Quaternion::LookRotation(Vector3::left()));  // facing away from B
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(std::isinf(agent->remainingDistance())) << "no path before a destination";

  // Setting a destination only files a request. The path is found during the next tick, and until
  // then the remaining distance stays infinite, so the agent cannot be mistaken for one that has
  // arrived.
  ASSERT_TRUE(agent->SetDestination(B));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  rt->Tick();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  // Around the wall: longer than the 10 m straight line.
  EXPECT_GT(agent->remainingDistance(), 11.0f);
  // The mesh keeps 0.5 m from the wall, so the path bends near (-1, 5.5) and (1, 5.5), or the same
  // at the other end: about 6.8 + 2 + 6.8 = 15.6 m.
  EXPECT_LT(agent->remainingDistance(), 16.0f);

  float widest = 0.0f;
  Quaternion previous = agent->transform()->rotation();
  bool turnedTooFast = false, facedTheWay = false;
  // The checks inside run on every frame of the walk, so a brief cut through the wall or a single
  // jump in rotation is caught as well as a wrong end state.
  bool arrived = RunUntil([&] {
    Vector3 p = agent->transform()->position();
    EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 5.0f) << "inside the wall at " << p.x << ", " << p.z;
    widest = std::max(widest, std::fabs(p.z));
    Quaternion now = agent->transform()->rotation();
    // At 180 degrees a second a frame of 1/60 s allows 3 degrees; the 0.01 absorbs rounding.
    if (Quaternion::Angle(previous, now) > 180.0f * Time::deltaTime() + 0.01f) turnedTooFast = true;
    previous = now;
    Vector3 v = agent->velocity();
    // A dot product of 0.98 is about 11 degrees off the direction of travel. Asking only near full
    // speed leaves out the start, when the agent still has its back to the goal.
    if (v.magnitude() > 3.0f && Vector3::Dot(agent->transform()->forward(), v.normalized()) > 0.98f) facedTheWay = true;
    return Arrived(*agent);
  });
  ASSERT_TRUE(arrived);
  EXPECT_GT(widest, 5.0f) << "the path goes round an end of the wall";
  EXPECT_FALSE(turnedTooFast);
  EXPECT_TRUE(facedTheWay);
  // Arrival was reported at 0.5 m, outside the stopping distance of 0.3 m, so the agent needs this
  // time to come to rest.
  rt->RunSeconds(1.0);
  EXPECT_LE(Flat(agent->transform()->position(), B), 0.3f + 0.05f);
  EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
  EXPECT_TRUE(Arrived(*agent));
  // Arriving does not drop the path: it stays, with a short remaining distance, unlike after a
  // warp.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
}

TEST_F(NavigationTest, RemainingDistanceFollowsAWindingPathBeyondTheCornersAhead) {
  // Five staggered walls: the way through has more corners than the crowd looks ahead to.
  GameObject* level = GameObject::Create("Zigzag");
  Box("Floor", level->transform(), {0.0f, -0.05f, 0.0f}, {30.0f, 0.1f, 12.0f});
  // Walls stand every 4 m from x = -8 to 8. Each is 9 m long on a floor 12 m deep; even ones cover
  // z from -3 to 6 and odd ones from -6 to 3, so the 3 m gap changes sides each time.
  for (int i = 0; i < 5; ++i)
    Box("Wall", level->transform(), {-8.0f + 4.0f * i, 1.0f, i % 2 ? -1.5f : 1.5f}, {0.6f, 2.0f, 9.0f});
  level->AddComponent<NavMeshSurface>();
  NavMeshAgent* agent = MakeAgent({-12.0f, 0.0f, 0.0f});
  const Vector3 goal{12.0f, 0.0f, 0.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  // An independent measure: it plans a new path from where the agent is now and adds up its
  // segments. The corner count is checked each time, so that the comparison is made while the way
  // ahead is still winding.
  auto pathLength = [&] {
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath(agent->transform()->position(), goal, path));
    float d = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i) d += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    EXPECT_GT(path.corners.size(), 6u);
    return d;
  };
  for (int second = 0; second < 4; ++second) {
    // The first sample comes after a single frame, just enough for the path to be found; the
    // others follow one second apart.
    rt->RunSeconds(second == 0 ? 1.0 / 60.0 : 1.0);
    SCOPED_TRACE(second);
    ASSERT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), pathLength(), 0.3f);
  }
}

TEST_F(NavigationTest, AutoBrakingDecidesTheSpeedIntoTheEnd) {
  MakeLevel();
  for (bool braking : {true, false}) {
    SCOPED_TRACE(braking ? "autoBraking on" : "autoBraking off");
    // The line z = -8 lies beyond the wall's end at z = -5, so the way is straight and no corner
    // slows the agent before the goal.
    NavMeshAgent* agent = MakeAgent({-5.0f, 0.0f, -8.0f}, 4.0f);
    agent->autoBraking = braking;
    ASSERT_TRUE(agent->SetDestination({5.0f, 0.0f, -8.0f}));
    // A negative value means not measured yet, so only the first frame within 0.3 m of the end is
    // kept. The limits are 0.6 * 4 = 2.4 m/s, just above the braking bound of 2.2, and 0.9 * 4 =
    // 3.6 m/s without braking.
    float speedNearEnd = -1.0f;
    ASSERT_TRUE(RunUntil([&] {
      if (speedNearEnd < 0.0f && agent->remainingDistance() < 0.3f) speedNearEnd = agent->velocity().magnitude();
      return Arrived(*agent) && agent->velocity().magnitude() < 1e-3f;
    }));
    // Braking at 8 m/s^2 from 4 m/s leaves at most sqrt(2 * 8 * 0.3) = 2.2 m/s 0.3 m before the end.
    if (braking) EXPECT_LT(speedNearEnd, 0.6f * agent->speed);
    else EXPECT_GT(speedNearEnd, 0.9f * agent->speed);
    // Even without braking the agent has to end on the goal and not slide past it.
    EXPECT_LT(Flat(agent->transform()->position(), {5.0f, 0.0f, -8.0f}), 0.1f);
    // Removes the agent standing on the goal, which would otherwise be in the way of the next
    // round's agent.
    Object::DestroyImmediate(agent->gameObject());
  }
}

TEST_F(NavigationTest, SpeedZeroHaltsInPlaceAndTheWalkGoesOnAfterwards) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent(A);
  agent->SetDestination(B);
  rt->RunSeconds(1.0);
  ASSERT_GT(agent->velocity().magnitude(), 2.0f);
  agent->speed = 0.0f;
  rt->Tick();
  // Read after one tick, because the new speed takes hold only when a frame runs.
  Vector3 held = agent->transform()->position();
  rt->RunSeconds(1.0);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 1e-4f);
  EXPECT_LT(agent->velocity().magnitude(), 1e-4f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(Arrived(*agent));
  // No new destination is set: the path survived the halt, and giving back the speed is enough to
  // finish the walk.
  agent->speed = 3.5f;
  EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }));
}

TEST_F(NavigationTest, DisabledAgentFreezesAndGoesOnWhenEnabledAgain) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent(A);
  agent->SetDestination(B);
  rt->RunSeconds(1.0);
  // Disabling takes effect without a tick: the agent is off the mesh and no longer waiting for a
  // path, and its transform must then stay put.
  agent->set_enabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->pathPending());
  Vector3 held = agent->transform()->position();
  rt->RunSeconds(1.0);
  EXPECT_EQ(agent->transform()->position(), held);
  // Moved by hand while off the crowd (a character sliding onto a seat): it starts from there.
  agent->transform()->set_position(held + Vector3(0.0f, 0.0f, -0.5f));
  agent->set_enabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), held + Vector3(0.0f, 0.0f, -0.5f)), 0.05f);
  // The destination outlives the disabling, so the agent plans from its new place to B without
  // being asked again.
  EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }));
  rt->RunSeconds(1.0);
  EXPECT_LT(Flat(agent->transform()->position(), B), 0.1f);
}

TEST_F(NavigationTest, WarpMovesOntoTheMeshAndDropsThePath) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent(A);
  agent->SetDestination(B);
  rt->RunSeconds(0.5);
  // The target is 0.4 m above the floor, so the warp has to snap it to the mesh; the comparison
  // below ignores height.
  ASSERT_TRUE(agent->Warp({3.0f, 0.4f, -7.0f}));
  EXPECT_LT(Flat(agent->transform()->position(), {3.0f, 0.0f, -7.0f}), 0.05f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  // Gives the agent time to walk, which shows that the old destination B does not come back.
  rt->RunSeconds(0.5);
  EXPECT_LT(Flat(agent->transform()->position(), {3.0f, 0.0f, -7.0f}), 0.05f) << "no walking after a warp";

  // The floor ends at 10 m, so no mesh is near. A refused warp must leave the agent where it
  // stood.
  EXPECT_FALSE(agent->Warp({60.0f, 0.0f, 60.0f})) << "far off the mesh";
  EXPECT_LT(Flat(agent->transform()->position(), {3.0f, 0.0f, -7.0f}), 0.05f);
}

TEST_F(NavigationTest, SamplePositionSnapsWithinRangeAndFailsBeyondIt) {
  MakeLevel();
  // The floor ends at x = 10; the walkable edge is an agent radius (0.5) inside it, give or take
  // a voxel (1/6 m).
  struct Case {
    // The expected point is compared only for a hit. From x = 11 the edge at 9.5 is 1.5 m away,
    // inside a range of 2 but outside 1; from x = 0.2 inside the wall, the mesh begins 0.8 m away
    // at x = 1.
    Vector3 from;
    float maxDistance;
    bool hit;
    Vector3 expected;
  } cases[] = {
      {{-3.0f, 0.5f, 2.0f}, 1.0f, true, {-3.0f, 0.0f, 2.0f}},   // above the floor
      {{11.0f, 0.0f, 2.0f}, 2.0f, true, {9.5f, 0.0f, 2.0f}},    // beside the floor
      {{11.0f, 0.0f, 2.0f}, 1.0f, false, {}},                   // beside it, out of range
      {{0.2f, 0.0f, 0.0f}, 1.5f, true, {1.0f, 0.0f, 0.0f}},     // inside the wall
      {{-3.0f, 5.0f, 2.0f}, 2.0f, false, {}},                   // high above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from.x << ", " << c.from.y << ", " << c.from.z);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance), c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) {
      // A miss also overwrites the distance, so a caller comparing distances never takes it for a
      // near hit.
      EXPECT_TRUE(std::isinf(hit.distance));
      continue;
    }
    // The margin covers an edge shifted by one voxel (0.17 m) together with the mesh's small
    // height above the floor.
    EXPECT_LT(Vector3::Distance(hit.position, c.expected), 0.25f);
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.from), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
  }
}

TEST_F(NavigationTest, CalculatePathGoesRoundTheWallAndIsPartialToAnotherIsland) {
  GameObject* level = MakeLevel()->gameObject();
  // A raised platform nobody can climb onto (1 m step).
  Box("Platform", level->transform(), {0.0f, 0.5f, -8.5f}, {4.0f, 1.0f, 3.0f});
  // The level was baked when it was made, before the platform existed, so it must be baked again
  // for the platform to count.
  ASSERT_TRUE(level->GetComponent<NavMeshSurface>()->BuildNavMesh());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(A, B, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The start, the end and at least one bend; two corners would mean a straight line through the
  // wall.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Flat(path.corners.front(), A), 0.05f);
  EXPECT_LT(Flat(path.corners.back(), B), 0.05f);
  // The call still succeeds when the goal cannot be reached, so callers must look at the status to
  // tell a full path from a partial one.
  ASSERT_TRUE(NavMesh::CalculatePath(A, {0.0f, 1.0f, -8.5f}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavigationTest, SettingsAndGeometryNoBakeCanTakeAreRefusedAndLeaveTheSurfaceEmpty) {
  struct Case {
    const char* name;
    std::function<void(NavMeshSurface&)> spoil;
    const char* refusal;  ///< start of the reason logged
  };
  // Each entry spoils one setting or one child's scale on a level that has just baked well. The
  // children are picked by index, floor 0 and wall 1, as MakeLevel creates them. The refusals that
  // depend on geometry give only the start of the message.
  const Case cases[] = {
      {"huge agent radius", [](NavMeshSurface& s) { s.agentRadius = 1e6f; }, "agentRadius 1e+06 is outside [0, 50]"},
      {"tiny voxel size", [](NavMeshSurface& s) { s.voxelSize = 1e-6f; }, "voxelSize 1e-06 is outside [0.01, 10]"},
      {"negative height", [](NavMeshSurface& s) { s.agentHeight = -2.0f; }, "agentHeight -2 is outside (0, 100]"},
      {"not a number", [](NavMeshSurface& s) { s.agentSlope = std::nanf(""); }, "agentSlope nan is outside [0, 90]"},
      {"a child scaled by -1e308",
       [](NavMeshSurface& s) {
         s.transform()->GetChild(1)->set_localScale(Vector3(static_cast<float>(-1e308), 1.0f, 1.0f));
       },
       "vertex "},
      {"a floor 100 km wide", [](NavMeshSurface& s) { s.transform()->GetChild(0)->set_localScale({1e5f, 0.1f, 1e5f}); },
       "the geometry, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshSurface* surface = MakeLevel();
    NavMeshHit before;
    ASSERT_TRUE(NavMesh::SamplePosition(A, before, 0.5f)) << "the good level bakes";
    c.spoil(*surface);
    // The capture begins after the good bake, so the log holds only what the refused one writes.
    ScopedLogCapture log;
    EXPECT_FALSE(surface->BuildNavMesh());
    const std::string prefix = "NavMeshSurface.BuildNavMesh: 'Level' refused: " + std::string(c.refusal);
    EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), [&](const CaptureLogSink::Line& l) {
      return l.level == LogLevel::Error && l.text.rfind(prefix, 0) == 0 && l.text.find("; the surface stays empty") != std::string::npos;
    })) << log->Dump();
    // A refused rebake does not keep the earlier result: the surface lets go of its mesh, and
    // queries at A, which worked a moment ago, now fail.
    EXPECT_EQ(surface->navMeshData(), nullptr);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(A, hit, 0.5f)) << "the old mesh is gone with the surface's settings";
    // Each case builds its own level in the same place, so the spoilt one has to go before the
    // next.
    Object::DestroyImmediate(surface->gameObject());
  }
  // A child scaled to nothing (5e-324 reads as 0) bakes what is left, or nothing, without harm.
  NavMeshSurface* surface = MakeLevel();
  // Child 1 is the wall. With no width left it has no volume, and the floor alone is enough for
  // the bake to succeed.
  surface->transform()->GetChild(1)->set_localScale(Vector3(static_cast<float>(5e-324), 1.0f, 1.0f));
  EXPECT_TRUE(surface->BuildNavMesh());
}

TEST_F(NavigationTest, NotWalkableAndIgnoredObjectsChangeTheBake) {
  GameObject* level = GameObject::Create("Level");
  Box("Floor", level->transform(), {0.0f, -0.05f, 0.0f}, {20.0f, 0.1f, 20.0f});
  // The top lies at 0.4 + 0.4 = 0.8 m. It is 3 m square, so a walkable patch about 2 m wide
  // remains after the agent radius is taken off each side.
  GameObject* table = Box("Table", level->transform(), {4.0f, 0.4f, 4.0f}, {3.0f, 0.8f, 3.0f});
  GameObject* rug = Box("Ghost", level->transform(), {-4.0f, 1.0f, -4.0f}, {3.0f, 2.0f, 3.0f});
  auto* surface = level->AddComponent<NavMeshSurface>();
  NavMeshHit hit;
  // A range of 0.1 m around the height of the top cannot reach the floor 0.8 m below, so a hit
  // here can only be the table.
  EXPECT_TRUE(NavMesh::SamplePosition({4.0f, 0.8f, 4.0f}, hit, 0.1f)) << "a table top is an island";
  EXPECT_FALSE(NavMesh::SamplePosition({-4.0f, 0.0f, -4.0f}, hit, 0.3f)) << "a box blocks the floor";
  // Adding modifiers does not change the existing mesh; they count from the next bake. The first
  // keeps the object in the bake but makes its top unusable, while the second leaves the object
  // out, so the floor beneath it becomes walkable again.
  table->AddComponent<NavMeshModifier>()->notWalkable = true;
  rug->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_FALSE(NavMesh::SamplePosition({4.0f, 0.8f, 4.0f}, hit, 0.1f));
  EXPECT_TRUE(NavMesh::SamplePosition({-4.0f, 0.0f, -4.0f}, hit, 0.1f));
}

TEST_F(NavigationTest, ANewRuntimeStartsWithoutMeshOrAgents) {
  MakeLevel();
  MakeAgent(A)->SetDestination(B);
  rt->RunSeconds(0.5);
  ASSERT_TRUE(NavMesh::current());
  // The old Runtime is destroyed before the new one is made. Assigning directly would construct
  // the second while the first still existed.
  rt.reset();
  rt = std::make_unique<Runtime>();
  rt->CreateScene("Second");
  // Asked before this runtime has any agent or surface; nothing of the previous navigation world
  // may be left.
  EXPECT_EQ(NavWorld::Find(), nullptr);
  EXPECT_EQ(NavMesh::current(), nullptr);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition(A, hit, 5.0f));
  // An agent without a mesh waits; a surface made later places it and it walks.
  NavMeshAgent* agent = MakeAgent(A);
  EXPECT_FALSE(agent->isOnNavMesh());
  // A destination is accepted even without a mesh, and the request stays pending however many
  // frames pass.
  EXPECT_TRUE(agent->SetDestination(B));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(NavWorld::Get().agentCount(), 1);
  rt->RunSeconds(0.5);
  EXPECT_TRUE(agent->pathPending());
  // Baking a surface places the waiting agent at once, without a tick, and the destination set
  // earlier then starts to work.
  MakeLevel();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }));
}

TEST_F(NavigationTest, TheLastEnabledSurfaceServesAndTheOneBeforeTakesOverWhenItGoes) {
  NavMeshSurface* home = MakeLevel();
  NavMeshAgent* agent = MakeAgent(A);
  ASSERT_TRUE(agent->isOnNavMesh());
  NavMeshSurface* away = MakeLevel();
  // The second level was baked at the origin when it was made, and moving its object does not move
  // the mesh, so it is baked again at x = 100.
  away->transform()->set_position({100.0f, 0.0f, 0.0f});
  ASSERT_TRUE(away->BuildNavMesh());
  EXPECT_EQ(NavMesh::current(), away->navMeshData());
  EXPECT_FALSE(agent->isOnNavMesh()) << "nowhere near the other level";
  // Switching off the serving surface hands over to the earlier one without a new bake, and the
  // agent is put back on that mesh in the same call.
  away->gameObject()->SetActive(false);
  EXPECT_EQ(NavMesh::current(), home->navMeshData());
  EXPECT_TRUE(agent->isOnNavMesh());
  agent->SetDestination(B);
  EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }));
}

TEST_F(NavigationTest, SceneJsonPlacesASurfaceAndAnAgent) {
  // The surface sits on the parent and the boxes are its children, so it can bake only once they
  // are loaded. The counter covers x from -2 to 2 and z from 2.5 to 3.5, between the customer and
  // the goal used below.
  Json scene = Json::parse(R"({"objects": [
    {"name": "Level", "components": [{"type": "Engine.NavMeshSurface", "agentRadius": 0.4, "agentClimb": 0.3}],
     "children": [
       {"name": "Floor", "transform": {"position": [0, -0.05, 0], "scale": [20, 0.1, 20]},
        "components": [{"type": "Engine.MeshFilter", "primitive": "Cube"}, {"type": "Engine.MeshRenderer"}]},
       {"name": "Counter", "transform": {"position": [0, 0.5, 3], "scale": [4, 1, 1]},
        "components": [{"type": "Engine.MeshFilter", "primitive": "Cube"}, {"type": "Engine.MeshRenderer"},
                       {"type": "Engine.NavMeshModifier", "notWalkable": true}]}]},
    {"name": "Customer", "transform": {"position": [-4, 0, 0]},
     "components": [{"type": "Engine.NavMeshAgent", "speed": 2.7, "angularSpeed": 200, "acceleration": 12,
                     "stoppingDistance": 0.2, "autoBraking": false, "radius": 0.35, "height": 1.8,
                     "baseOffset": 0.1, "updateRotation": false}]}]})");
  ASSERT_TRUE(SceneLoader::LoadJsonInto(rt->activeScene(), scene, "inline"));
  auto* surface = GameObject::Find("Level")->GetComponent<NavMeshSurface>();
  auto* agent = GameObject::Find("Customer")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(surface && agent);
  EXPECT_FLOAT_EQ(surface->agentRadius, 0.4f);
  EXPECT_FLOAT_EQ(surface->agentClimb, 0.3f);
  ASSERT_TRUE(surface->navMeshData());
  EXPECT_FLOAT_EQ(agent->speed, 2.7f);
  EXPECT_FLOAT_EQ(agent->angularSpeed, 200.0f);
  EXPECT_FLOAT_EQ(agent->acceleration, 12.0f);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.2f);
  EXPECT_FALSE(agent->autoBraking);
  EXPECT_FLOAT_EQ(agent->radius, 0.35f);
  EXPECT_FLOAT_EQ(agent->height, 1.8f);
  EXPECT_FALSE(agent->updateRotation);
  ASSERT_TRUE(agent->isOnNavMesh());
  // The base offset is not read back as a field but seen in its effect: the transform stands 0.1 m
  // above the mesh.
  EXPECT_NEAR(agent->transform()->position().y, 0.1f, 0.05f) << "base offset above the mesh";
  Quaternion start = agent->transform()->rotation();
  // Behind the counter: round it, not over it.
  ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 5.0f}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }));
  rt->RunSeconds(1.0);
  // The allowance is the stopping distance from the JSON plus 5 cm, measured after a second of
  // settling.
  EXPECT_LE(Flat(agent->transform()->position(), {0.0f, 0.0f, 5.0f}), 0.2f + 0.05f);
  EXPECT_EQ(agent->transform()->rotation(), start) << "updateRotation off";
}

TEST_F(NavigationTest, CustomersReachTheCounterSeatsAndHomesOfTheRestaurant) {
  GameObject* restaurant = Instantiate(Resources::Load<GameObject>("Restaurant/Restaurant"));
  ASSERT_TRUE(restaurant);
  auto* surface = restaurant->AddComponent<NavMeshSurface>();
  ASSERT_TRUE(surface->navMeshData());
  // Uses EXPECT because a fatal ASSERT cannot be used in a lambda that returns a value. A missing
  // name is reported and gives the origin, so the caller does not dereference null.
  auto at = [&](const std::string& name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_TRUE(go) << name;
    return go ? go->transform()->position() : Vector3();
  };
  const Vector3 spawn = at("SpawnAreaWest");
  for (const char* place : {"CounterPlace", "QueuePoint5", "Seat0_0", "Seat11_1", "BathroomPoint0", "HomePoint2",
                            "SpawnAreaEast"}) {
    SCOPED_TRACE(place);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(spawn, at(place), path));
    // Needed beside the call's own result, which is also true for a path that ends short of its
    // goal.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Seats and places stand beside furniture: the walk ends within an agent radius or so.
    EXPECT_LT(Flat(path.corners.back(), at(place)), 1.2f);
  }
}

TEST_F(NavigationTest, TwoAgentsMeetingInADoorwayGetPastEachOther) {
  // A wall across z = 0 with a door 1.4 m wide; one agent each side walks through to the other's
  // start. Face to face in the door, avoidance alone has both wait for the other for ever.
  GameObject* level = GameObject::Create("Level");
  Box("Floor", level->transform(), {0.0f, -0.05f, 0.0f}, {20.0f, 0.1f, 20.0f});
  // The walls run from x = -10.7 to -0.7 and from 0.7 to 10.7. They reach past the floor's edges
  // at -10 and 10, so the door is the only way through.
  Box("WallL", level->transform(), {-5.7f, 1.0f, 0.0f}, {10.0f, 2.0f, 0.3f});
  Box("WallR", level->transform(), {5.7f, 1.0f, 0.0f}, {10.0f, 2.0f, 0.3f});
  auto* surface = level->AddComponent<NavMeshSurface>();
  surface->agentRadius = 0.25f;
  ASSERT_TRUE(surface->navMeshData());
  // The starts are 0.2 m to either side of the middle and each agent heads for the other's, so
  // their lines cross at x = 0, z = 0, right in the door, and equal speeds bring them there
  // together.
  const Vector3 north{0.2f, 0.0f, 4.0f}, south{-0.2f, 0.0f, -4.0f};
  NavMeshAgent* a = MakeAgent(north, 2.7f);
  NavMeshAgent* b = MakeAgent(south, 2.7f);
  for (NavMeshAgent* agent : {a, b}) {
    agent->radius = 0.25f;
    agent->stoppingDistance = 0.1f;
  }
  rt->Tick();
  ASSERT_TRUE(a->SetDestination(south));
  ASSERT_TRUE(b->SetDestination(north));
  // Both must count as arrived in the same frame, so the first one has to stay near its goal while
  // the other finishes. The 8 m take about 3 s at 2.7 m/s; the rest of the 20 s is room for
  // sorting out the meeting.
  EXPECT_TRUE(RunUntil([&] { return Arrived(*a) && Arrived(*b); }, 20.0f))
      << "a at " << a->transform()->position().z << ", b at " << b->transform()->position().z;
}

}  // namespace
}  // namespace engine
