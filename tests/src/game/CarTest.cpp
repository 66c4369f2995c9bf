// Cars on their path: something solid ahead stops them (with a mood bubble) until the way is
// clear, a trigger ahead changes nothing, a car told to stop waits for Move, and the drive-in
// window holds a car until its loader bar is full.
#include "Snackora.UI/Api/CustomerMood.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Cars/Car.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

// Sets up one car on a straight path along z, with its sensor, mood bubble and collider wired by
// hand as a scene would do it. Tests place obstacles on the same axis and read progress through Z.
class CarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.CreateScene("Road");
    GameObject* go = GameObject::Create("Car");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    go->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 3.6f};
    GameObject* ray = GameObject::Create("RayOrigin");
    ray->transform()->SetParent(go->transform(), false);
    // The car's box reaches 1.8 ahead of its centre, half of 3.6. With the origin at 2.9 and a
    // radius of 0.8 the cast sphere begins at 2.1, so it does not hit the car's own collider.
    ray->transform()->set_localPosition({0, 0, 2.9f});
    cloud = GameObject::Create("Cloud");
    mood = go->AddComponent<UI::RandomMood>();
    mood->_moodCloud = cloud;
    car = go->AddComponent<Cars::Car>();
    car->_path.waypoints = {{0, 0, 0}, {0, 0, 100}};
    car->_path.pathType = engine::PathType::Linear;
    car->_duration = 5.0f;
    car->_rayOrigin = ray->transform();
    car->_raycastSphereRad = 0.8f;
    car->_mood = mood;
    car->_stoppingDistance = 1.2f;
    // The first tick starts the components, so every field above must be set before it.
    rt.Tick();
    car->Move();  // leaves the paused start
  }
  // The z given is the centre and the box is 0.5 deep, so a wall at 12 begins at 11.75.
  GameObject* Wall(float z, bool trigger) {
    GameObject* w = GameObject::Create("Wall");
    w->transform()->set_position({0, 0, z});
    auto* c = w->AddComponent<engine::BoxCollider>();
    c->size = {4, 3, 0.5f};
    c->isTrigger = trigger;
    return w;
  }
  float Z() const { return car->transform()->position().z; }

  engine::Runtime rt;
  Cars::Car* car = nullptr;
  UI::RandomMood* mood = nullptr;
  GameObject* cloud = nullptr;
};

TEST_F(CarTest, StopsBeforeSomethingSolidAndGoesOnOnceTheWayIsClear) {
  GameObject* wall = Wall(12.0f, false);
  rt.RunSeconds(4.0);
  const float stoppedAt = Z();
  // The sensor sits 2.9 ahead of the car, so stopping short of 9.1 means it never passed the
  // wall's centre.
  EXPECT_LT(stoppedAt, 12.0f - 2.9f);
  EXPECT_GT(stoppedAt, 5.0f);
  EXPECT_FALSE(car->isMoving());
  EXPECT_TRUE(mood->isActivated());
  engine::Object::Destroy(wall);
  rt.RunSeconds(1.0);
  // Nobody calls Move here: a car stopped by an obstacle resumes by itself, unlike one stopped by
  // Stop.
  EXPECT_GT(Z(), stoppedAt + 1.0f);
  EXPECT_FALSE(mood->isActivated());
}

TEST_F(CarTest, ATriggerAheadNeitherStopsNorStartsTheCar) {
  Wall(12.0f, true);
  rt.RunSeconds(4.0);
  EXPECT_GT(Z(), 14.0f) << "drove on through";
  car->Stop();
  // Placed relative to the car, since where it stopped depends on the run.
  Wall(Z() + 4.0f, true);
  rt.RunSeconds(1.0);
  EXPECT_FALSE(car->isMoving()) << "a stopped car stays stopped with only a trigger ahead";
}

TEST_F(CarTest, AStoppedCarWaitsForMoveOnAClearRoad) {
  rt.RunSeconds(1.0);
  car->Stop();
  const float z = Z();
  rt.RunSeconds(2.0);
  EXPECT_FLOAT_EQ(Z(), z);
  car->Move();
  rt.RunSeconds(1.0);
  EXPECT_GT(Z(), z + 3.0f);
}

TEST_F(CarTest, TheDriveInHoldsACarUntilItsBarIsFull) {
  GameObject* window = GameObject::Create("Window");
  window->transform()->set_position({0, 0, 15});
  window->AddComponent<engine::BoxCollider>()->isTrigger = true;
  GameObject* barGo = GameObject::Create("Bar");
  auto* bar = barGo->AddComponent<UI::LoaderBar>();
  bar->_duration = 3.0f;
  auto* cabin = window->AddComponent<Cars::DriveInCabin>();
  cabin->_loaderBar = bar;
  // With 3 s for the bar, the checks at 3, 5 and 6.5 s work only if the car enters between second
  // 2 and second 3. Changing the speed, the window's place or the bar's duration means timing them
  // again.
  rt.RunSeconds(3.0);
  ASSERT_EQ(cabin->car(), car) << "the car entered the window's trigger";
  EXPECT_TRUE(car->isLocked());
  const float z = Z();
  rt.RunSeconds(2.0);
  EXPECT_FLOAT_EQ(Z(), z);
  rt.RunSeconds(1.5);
  EXPECT_EQ(cabin->car(), nullptr);
  EXPECT_EQ(cabin->served(), 1);
  EXPECT_GT(Z(), z);
}

}  // namespace
