// Waypoint boxes draw random points around their own position; the scene keeps one manager.
#include "Snackora.Area/Api/WayPointsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;

// Creates two managers and lets one tick settle which stays, then gives the survivor a box and
// checks the points it draws. The box is moved off the origin and its bounds get a far-off centre,
// so a point drawn around the wrong middle would miss the limits.
TEST(WayPointsTest, WaypointBoxesDrawAroundTheirPositionAndTheManagerIsOne) {
  engine::Runtime rt;
  rt.CreateScene("Ways");
  engine::Random::InitState(9);
  auto* first = engine::GameObject::Create("Ways")->AddComponent<Crowd::WayPointsManager>();
  auto* second = engine::GameObject::Create("Ways2")->AddComponent<Crowd::WayPointsManager>();
  rt.Tick();
  EXPECT_EQ(Crowd::WayPointsManager::Instance.get(), first);
  EXPECT_FALSE(static_cast<bool>(engine::Ref<Crowd::WayPointsManager>(second))) << "the second one removes itself";
  auto* box = engine::GameObject::Create("Box")->AddComponent<Crowd::WaypointArea>();
  box->transform()->set_position({10, 0, 0});
  box->Bounds = engine::Bounds({50, 0, 50}, {4, 0, 2});  // the centre does not count
  first->_areas = {box};
  EXPECT_TRUE(first->GetRandomPoints(0).empty());
  // Half of the 4 by 2 size gives x from 8 to 12 and z from -1 to 1; counting the centre would put
  // x near 60.
  for (const Vector3& p : first->GetRandomPoints(50)) {
    EXPECT_LE(std::abs(p.x - 10.0f), 2.0f);
    EXPECT_LE(std::abs(p.z), 1.0f);
  }
}

}  // namespace
