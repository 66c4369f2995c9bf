// The unlucky-customer gag, on its authored template: the walk, the trip, the tray's props
// thrown by the explosion, the emoji and the disappearance, and what a second activation does.
#include "Snackora.Cutscenes/Api/UnluckyCustomer.h"
#include "Snackora.Cutscenes/Api/UnluckyCustomerScene.h"
#include "src/Tramwick.Cutscene/CameraSignalsRoot.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

namespace inj = engine::inject;
using Cutscenes::Unlucky_Customer::UnluckyCustomerScene;
using Customer_Fall::ExplosionForce;
using Customer_Fall::UnluckyCustomer;

// Runs the gag frame by frame in a headless runtime and checks what it leaves in the scene. The
// fixture builds a floor, instantiates the authored prefab under a game root and keeps raw
// pointers to its customer, logic and tray; each test then calls Activate and advances time.
// Delays, life time and destination are read from the prefab's own fields, so retuning these moves
// the checks along with them. Distances and margins written as literals do not follow.
class UnluckyCustomerTest : public ::testing::Test {
 protected:
  UnluckyCustomerTest() {
    spine_test::RegisterTypes();
    rt.CreateScene("Game");
    // The restaurant's navigation mesh, as far as the gag needs it: a floor around the sidewalk.
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->set_position({-7, -0.05f, -7});
    // With a unit cube this puts the floor's top at y = -0.05 + 0.1 / 2 = 0, spanning x from -14
    // to 0 and z from -10 to -4.
    floor->transform()->set_localScale({14, 0.1f, 6});
    floor->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    floor->AddComponent<engine::MeshRenderer>();
    floor->AddComponent<engine::NavMeshSurface>()->agentRadius = 0.25f;
    // Both callbacks write into the fixture, so focus and zoom hold the last values the camera
    // signals sent.
    root = cutscene_test::MakeGameRootWithCameraSignals([this](engine::Vector3 p) { focus = p; }, [this](float z) { zoom = z; });
    scene = engine::Instantiate(engine::Resources::Load<UnluckyCustomerScene>("Cutscenes/UnluckyCustomer"), root->transform());
    customer = scene->_customer.get();
    logic = customer->GetComponent<UnluckyCustomer>();
    tray = logic->_explosion.get();
    rt.RunFrames(2);
  }
  // Positions are local to each prop's parent, so a parent carrying its props along does not count
  // as movement.
  std::vector<engine::Vector3> PropPositions() const {
    std::vector<engine::Vector3> out;
    for (auto& b : tray->_rigidbodies) out.push_back(b->transform()->localPosition());
    return out;
  }
  /// Runs until the customer trips or `limit` seconds pass; the seconds it took.
  double RunUntilFallen(double limit) {
    double t = 0;
    while (!logic->isFallen() && t < limit) {
      rt.RunFrames(1);
      t += 1.0 / 60.0;
    }
    return t;
  }

  engine::Runtime rt;
  inj::ContextView* root = nullptr;
  UnluckyCustomerScene* scene = nullptr;
  engine::GameObject* customer = nullptr;
  UnluckyCustomer* logic = nullptr;
  ExplosionForce* tray = nullptr;
  engine::Vector3 focus;
  float zoom = 0;
};

TEST_F(UnluckyCustomerTest, WalksTripsThrowsTheTrayShowsTheEmojiAndGoes) {
  ASSERT_TRUE(scene && logic && tray);
  ASSERT_FALSE(customer->activeSelf());
  ASSERT_FALSE(scene->_walkway->activeSelf()) << "the gag's ground stays out of the way while idle";
  // Taken before the first activation, as the baseline for both the throw and the later reset.
  const auto restingProps = PropPositions();
  engine::Vector3 start = customer->transform()->position();

  scene->Activate();
  EXPECT_TRUE(customer->activeSelf());
  EXPECT_FLOAT_EQ(zoom, 10.0f);
  engine::Vector3 expectedFocus = scene->_focusPos->position() + scene->_camerafocusOffset;
  EXPECT_LT(engine::Vector3::Distance(focus, expectedFocus), 1e-4f);
  for (auto& b : tray->_rigidbodies) EXPECT_TRUE(b->isKinematic) << "props ride the tray until the fall";

  double walked = RunUntilFallen(logic->_lifeTime);
  ASSERT_TRUE(logic->isFallen()) << "the customer never reached its spot";
  EXPECT_GT(walked, 1.0) << "it walked there";
  EXPECT_LT(engine::Vector3::Distance(customer->transform()->position(), logic->_destination->position()), 0.6f);
  EXPECT_GT(engine::Vector3::Distance(customer->transform()->position(), start), 4.0f);
  EXPECT_FALSE(logic->_emoji->activeSelf());

  // The extra 0.15 s gives the released props time to travel past the 0.05 threshold below.
  rt.RunSeconds(logic->_trayExplosionDelay + 0.15);
  for (auto& b : tray->_rigidbodies) EXPECT_FALSE(b->isKinematic) << b->gameObject()->name();
  auto flying = PropPositions();
  int moved = 0;
  // Each comparison adds 0 or 1, so the sum equals the number of props only if each one moved.
  for (size_t i = 0; i < flying.size(); ++i) moved += engine::Vector3::Distance(flying[i], restingProps[i]) > 0.05f;
  EXPECT_EQ(moved, static_cast<int>(flying.size())) << "every prop left the tray";

  // The explosion delay has already run, so a full emoji delay on top suffices whether it counts
  // from the fall or from the explosion.
  rt.RunSeconds(logic->_emojiActivationDelay);
  EXPECT_TRUE(logic->_emoji->activeSelf());
  // Everything of the tray, the board too, has come down to the sidewalk: nothing hangs in the air.
  rt.RunSeconds(1.5);
  for (const engine::MeshRenderer* r : tray->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
    EXPECT_LT(r->bounds().min().y, 0.4f) << r->gameObject()->name() << " still hangs at " << r->bounds().min().y << " m";

  // The steps since the fall come on top of this. With a life time of 10 s and a walk of 4 s, 6
  // more seconds run here, which ends well past 10.
  rt.RunSeconds(logic->_lifeTime - walked);
  EXPECT_FALSE(customer->activeSelf()) << "gone once its life time has passed";
  // The walkway is checked one frame after the customer, leaving the scene a frame to react to the
  // disappearance.
  rt.RunFrames(1);
  EXPECT_FALSE(scene->_walkway->activeSelf());

  // A second run starts over from the start with the props back on the tray.
  scene->Activate();
  EXPECT_LT(engine::Vector3::Distance(customer->transform()->position(), start), 0.3f);
  EXPECT_FALSE(logic->isFallen());
  auto reset = PropPositions();
  for (size_t i = 0; i < reset.size(); ++i) EXPECT_LT(engine::Vector3::Distance(reset[i], restingProps[i]), 1e-4f);
  for (auto& b : tray->_rigidbodies) EXPECT_TRUE(b->isKinematic);
}

TEST_F(UnluckyCustomerTest, ActivatingAgainWhileActiveDoesNotRestartIt) {
  scene->Activate();
  rt.RunSeconds(1.0);
  engine::Vector3 halfway = customer->transform()->position();
  scene->Activate();
  // Exact equality holds because no frame runs between the two reads; a restart would have put the
  // customer back at the start.
  EXPECT_EQ(customer->transform()->position(), halfway);
  RunUntilFallen(logic->_lifeTime);
  EXPECT_TRUE(logic->isFallen());
}

TEST_F(UnluckyCustomerTest, AnUnreachableSpotMeansItDisappearsWithoutFalling) {
  // Far outside the floor, so no path on the navigation mesh can reach it.
  logic->_destination->set_position({200, 0, 200});
  scene->Activate();
  // Stops 0.1 s before the life time ends; the 0.2 s further down then crosses it, pinning the
  // disappearance to that window.
  rt.RunSeconds(logic->_lifeTime - 0.1);
  EXPECT_FALSE(logic->isFallen());
  EXPECT_TRUE(customer->activeSelf());
  rt.RunSeconds(0.2);
  EXPECT_FALSE(customer->activeSelf());
  EXPECT_FALSE(logic->isFallen());
}

}  // namespace
