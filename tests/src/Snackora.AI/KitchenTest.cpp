// The kitchen: looks that follow the one fire flag, and a cook who panics, runs about, comes back
// to its place to fight the fire and puts it out through the fire's loader bar.
#include "Game.Core.Loop/GameLoopUpdateManager.h"
#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.AI/Api/States.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using AI::Kitchen::Kitchen;

// The runtime is a plain member, so each test gets a fresh one. The fire flag is static and
// outlives it, which is why TearDown has to clear it, or the next test would start with a burning
// kitchen.
class KitchenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(4);
    rt.CreateScene("Kitchen");
    GameObject::Create("Loop")->AddComponent<Game::Core::Public::GameLoopUpdateManager>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->set_position({0, -0.05f, 0});
    // The floor's top is at y = 0 and it reaches 10 units each way, wide enough for the places and
    // panic areas of all the tests.
    floor->transform()->set_localScale({20, 0.1f, 20});
    floor->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    floor->AddComponent<engine::MeshRenderer>();
    floor->AddComponent<engine::NavMeshSurface>()->agentRadius = 0.25f;
  }
  void TearDown() override { Kitchen::FireActive = false; }

  // Both looks are created active, so a kitchen shows the right one only after a tick has hidden
  // the other.
  Kitchen* MakeKitchen() {
    auto* k = GameObject::Create("Kitchen")->AddComponent<Kitchen>();
    k->_defaultState = GameObject::Create("Default");
    k->_fireState = GameObject::Create("OnFire");
    return k;
  }
  engine::Runtime rt;
};

TEST_F(KitchenTest, EveryKitchenFollowsTheOneFireFlagWithinAFrame) {
  Kitchen* a = MakeKitchen();
  Kitchen* b = MakeKitchen();
  rt.Tick();
  EXPECT_TRUE(a->_defaultState->activeSelf() && !a->_fireState->activeSelf());
  // Only the static flag is written and no kitchen is told, so each has to read it during its own
  // frame.
  Kitchen::FireActive = true;
  rt.Tick();
  for (Kitchen* k : {a, b}) EXPECT_TRUE(!k->_defaultState->activeSelf() && k->_fireState->activeSelf());
  Kitchen::FireActive = false;
  rt.Tick();
  for (Kitchen* k : {a, b}) EXPECT_TRUE(k->_defaultState->activeSelf() && !k->_fireState->activeSelf());
}

TEST_F(KitchenTest, ACookPanicsThenFightsTheFireFromItsPlaceUntilItIsOut) {
  MakeKitchen();
  GameObject* placeGo = GameObject::Create("Place");
  placeGo->transform()->set_position({0, 0, 3});
  auto* place = placeGo->AddComponent<AI::InteractionPoint>();
  auto* panicArea = GameObject::Create("PanicArea")->AddComponent<Crowd::WaypointArea>();
  panicArea->transform()->set_position({0, 0, -4});
  // Relative to the area's transform, this covers x -3 to 3 and z -5.5 to -2.5, well away from the
  // place at z 3, so the cook really has to leave and walk back.
  panicArea->Bounds = engine::Bounds({0, 0, 0}, {6, 0, 3});

  GameObject* fireGo = GameObject::Create("Fire");
  auto* flames = fireGo->AddComponent<engine::ParticleSystem>();
  flames->loop = true;
  flames->rateOverTime = 20;
  GameObject* barGo = GameObject::Create("FireBar");
  auto* bar = barGo->AddComponent<UI::LoaderBar>();
  bar->_duration = 2.0f;
  auto* fire = fireGo->AddComponent<AI::Kitchen::Fire>();
  // The fire and the cook share one place: by going back to its own place to fight, the cook
  // stands where the fire's bar can fill.
  fire->_point = place;
  fire->_fire = flames;
  fire->_loaderBar = bar;

  GameObject* cookGo = GameObject::Create("Cook");
  cookGo->AddComponent<engine::NavMeshAgent>()->radius = 0.25f;
  auto* cook = cookGo->AddComponent<AI::Kitchen::KitchenStaff>();
  cook->_point = place;
  cook->_panicArea = panicArea;
  rt.RunFrames(2);
  ASSERT_TRUE(cook->stateContext());
  EXPECT_EQ(cook->stateContext()->currentState(), cook->stateContext()->CookingState);
  // The cook was created at the origin, 3 units away, and two frames are too short to walk that,
  // so it must have been put on its place.
  EXPECT_NEAR(cookGo->transform()->position().z, 3.0f, 0.1f) << "the cook starts at its place";

  // The fire is lit before the panic starts, so it is burning when the cook returns to fight it.
  fire->ActivateFire();
  EXPECT_TRUE(fire->isBurning());
  ASSERT_TRUE(cook->SetPanic());
  std::vector<std::string> seen;
  // Runs the full 30 seconds without stopping early, so a second panic or a cook that leaves its
  // place again would show up in the list.
  for (int i = 0; i < 60 * 30; ++i) {
    rt.Tick();
    const char* name = cook->stateContext()->currentState()->Name();
    if (seen.empty() || seen.back() != name) seen.push_back(name);
  }
  // Cooking is a standing state of its own kind, named like the queue's.
  EXPECT_EQ(seen, (std::vector<std::string>{"PanicState", "FightFireState", "WaitInQueueState"}));
  // The name WaitInQueueState is not enough to tell cooking from queueing, so the state object
  // itself is compared.
  EXPECT_EQ(cook->stateContext()->currentState(), cook->stateContext()->CookingState);
  EXPECT_FALSE(fire->isBurning()) << "the loader bar filled while the cook stood at the fire's place";
}

TEST_F(KitchenTest, ACookWithoutPanicPointsKeepsCookingAndSaysSo) {
  // Capturing begins before the cook exists, so the warning from SetPanic falls within it.
  engine::ScopedLogCapture log;
  GameObject* placeGo = GameObject::Create("Place");
  GameObject* cookGo = GameObject::Create("Cook");
  cookGo->AddComponent<engine::NavMeshAgent>();
  auto* cook = cookGo->AddComponent<AI::Kitchen::KitchenStaff>();
  cook->_point = placeGo->AddComponent<AI::InteractionPoint>();
  rt.RunFrames(2);
  // With `_panicArea` left unset the cook has nowhere to run: SetPanic returns false and leaves
  // the current state as it was.
  EXPECT_FALSE(cook->SetPanic());
  EXPECT_EQ(cook->stateContext()->currentState(), cook->stateContext()->CookingState);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "AI.Kitchen.KitchenStaff.SetPanic: 'Cook' has no panic points, it keeps cooking"));
}

TEST_F(KitchenTest, APanickingExtraRunsItsSevenPointsInOrderAndStartsAgain) {
  auto* area = GameObject::Create("Area")->AddComponent<Crowd::WaypointArea>();
  area->transform()->set_position({0, 0, 2});
  area->Bounds = engine::Bounds({0, 0, 0}, {10, 0, 8});
  GameObject* extra = GameObject::Create("Extra");
  extra->SetActive(false);  // its fields are set before it wakes, as a scene sets them
  extra->AddComponent<engine::NavMeshAgent>()->radius = 0.25f;
  auto* panic = extra->AddComponent<AI::Kitchen::Panic>();
  panic->_areas = {area};
  extra->SetActive(true);
  // The points are there right after activation, with no tick in between, so they are drawn while
  // the component wakes; that is why the area had to be set first.
  ASSERT_EQ(panic->_destinations.size(), 7u);
  // Half of the 10 by 8 area around z 2 gives x -5 to 5 and z -2 to 6.
  for (const auto& p : panic->_destinations) EXPECT_TRUE(std::abs(p.x) <= 5.0f && std::abs(p.z - 2.0f) <= 4.0f);
  // Starts with the point the extra is heading for at first, so the list opens with 0 before any
  // tick.
  std::vector<int32_t> visits{panic->_currentPoint};
  // Stops at ten entries, three past the seventh point, which shows the wrap from 6 back to 0. The
  // cap of 3600 ticks ends the loop if the extra gets stuck, and the shorter list then fails the
  // comparison.
  for (int i = 0; i < 60 * 60 && visits.size() < 10; ++i) {
    rt.Tick();
    if (panic->_currentPoint != visits.back()) visits.push_back(panic->_currentPoint);
  }
  EXPECT_EQ(visits, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 0, 1, 2}));
}

}  // namespace
