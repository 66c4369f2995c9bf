// The cooks of the shipped game scene: each stands at a station a new restaurant already has,
// facing it and playing the cooking clip, and a kitchen fire turns every one of them towards the
// flames while it fights them (also the cook whose station faces the other way).
#include "Snackora.AI/Api/Kitchen.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using AI::Kitchen::KitchenStaff;

class CooksAtTheirStationsTest : public spine_test::GameStartTest {
 protected:
  void SetUp() override {
    engine::Random::InitState(1);
    ASSERT_TRUE(StartGame(3.0));
  }
  void TearDown() override { AI::Kitchen::Kitchen::FireActive = false; }

  /// The name of a built piece of the restaurant (not a character) drawn at `point`, or "".
  static std::string BuiltThingAt(const engine::Vector3& point) {
    for (const engine::MeshRenderer* r : engine::Object::FindObjectsOfType<engine::MeshRenderer>()) {
      if (!r->gameObject()->activeInHierarchy() || !r->enabled()) continue;
      bool character = false;
      for (const engine::Transform* t = r->transform(); t && !character; t = t->parent())
        character = t->GetComponent<KitchenStaff>() != nullptr;
      if (!character && r->bounds().Contains(point)) return r->gameObject()->name();
    }
    return "";
  }

  static void ExpectCookingAtItsStation(const KitchenStaff& cook, const std::string& when) {
    const std::string who = cook.gameObject()->name() + " " + when;
    const AI::CharacterStateContext* ctx = cook.stateContext();
    ASSERT_TRUE(ctx && ctx->InteractionLocation) << who;
    EXPECT_EQ(ctx->currentState(), ctx->CookingState) << who;
    EXPECT_TRUE(ctx->Animator && ctx->Animator->GetBool("isCooking")) << who << ": the cooking clip plays";
    const engine::Transform* t = cook.transform();
    engine::Vector3 off = t->position() - ctx->InteractionLocation->transform()->position();
    off.y = 0.0f;
    EXPECT_LT(off.magnitude(), 0.2f) << who << " stands on its place";
    EXPECT_GT(engine::Vector3::Dot(t->forward(), ctx->InteractionLocation->transform()->forward()), 0.99f)
        << who << " faces the way its place faces";
    const engine::Vector3 ahead = t->position() + t->forward() * 0.9f + engine::Vector3::up() * 0.5f;
    EXPECT_NE(BuiltThingAt(ahead), "") << who << ": nothing built in front of it at (" << ahead.x << ", " << ahead.z << ")";
  }

  static const engine::Transform* FindNamed(const engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (const engine::Transform* child : t->children())
      if (const engine::Transform* found = FindNamed(child, name)) return found;
    return nullptr;
  }

};

TEST_F(CooksAtTheirStationsTest, EachCookWorksFacingABuiltStationAndTurnsToTheFlames) {
  const auto staff = engine::Object::FindObjectsOfType<KitchenStaff>();
  ASSERT_EQ(staff.size(), 3u) << log->Dump();
  for (const KitchenStaff* cook : staff) ExpectCookingAtItsStation(*cook, "in a new restaurant");

  // A grill bought to its top level adds stoves; the cooks still work where they did.
  engine::GameObject* grill = engine::GameObject::Find("Grill");
  ASSERT_TRUE(grill);
  auto* view = grill->GetComponentInChildren<ZarvoApp::Balance::UpgradableView::Impl::Default::UpgradableView>(true);
  ASSERT_TRUE(view);
  view->UpdateSkin(12, true);
  rt.RunSeconds(1.0);
  for (const KitchenStaff* cook : staff) ExpectCookingAtItsStation(*cook, "with the grill at level 12");

  const auto* fire = engine::Object::FindObjectOfType<AI::Kitchen::Fire>();
  ASSERT_TRUE(fire);
  AI::Kitchen::Kitchen::SetFireActive(true);
  // Each cook panics for 10 s, then walks back and fights the fire from its place for 5 s: a
  // second into that, it faces the flames.
  std::vector<double> fighting(staff.size(), -1.0);
  std::vector<bool> checked(staff.size(), false);
  for (int frame = 0; frame < 60 * 30 && std::find(checked.begin(), checked.end(), false) != checked.end(); ++frame) {
    rt.Tick();
    for (size_t k = 0; k < staff.size(); ++k) {
      const KitchenStaff* cook = staff[k];
      const AI::CharacterStateContext* ctx = cook->stateContext();
      if (ctx->currentState() != ctx->FightFireState || cook->agent()->speed > 0.0f) continue;
      if (fighting[k] < 0.0) fighting[k] = engine::Time::timeAsDouble();
      if (checked[k] || engine::Time::timeAsDouble() - fighting[k] < 1.0) continue;
      checked[k] = true;
      engine::Vector3 toFire = fire->transform()->position() - cook->transform()->position();
      toFire.y = 0.0f;
      EXPECT_GT(engine::Vector3::Dot(cook->transform()->forward(), toFire.normalized()), 0.9f)
          << cook->gameObject()->name() << " turns to the flames";
      // The extinguisher's jet (it sweeps from side to side) goes at the flames, not past them.
      const engine::Transform* spray = FindNamed(cook->transform(), "Spray");
      ASSERT_TRUE(spray) << cook->gameObject()->name() << " carries no extinguisher";
      engine::Vector3 jet = spray->up();
      jet.y = 0.0f;
      EXPECT_GT(engine::Vector3::Dot(jet.normalized(), toFire.normalized()), 0.75f) << cook->gameObject()->name();
    }
  }
  for (size_t k = 0; k < staff.size(); ++k) EXPECT_TRUE(checked[k]) << staff[k]->gameObject()->name() << " never fought the fire";
  rt.RunSeconds(10.0);
  for (const KitchenStaff* cook : staff) ExpectCookingAtItsStation(*cook, "after the fire");
}

}  // namespace
