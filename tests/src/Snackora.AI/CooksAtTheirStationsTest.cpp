// The cooks of the shipped game scene: each stands at a station a new restaurant already has,
// facing it and playing the cooking clip, and a kitchen fire turns every one of them towards the
// flames while it fights them (also the cook whose station faces the other way).
#include "Snackora.AI/Api/Kitchen.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using AI::Kitchen::KitchenStaff;

class CooksAtTheirStationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spine_test::RegisterTypes();
    engine::Random::InitState(1);
    log = std::make_unique<engine::ScopedLogCapture>();
    rt = std::make_unique<engine::Runtime>();
    ASSERT_TRUE(rt->LoadSceneNow("MainScene"));
  }
  void TearDown() override {
    rt.reset();
    AI::Kitchen::Kitchen::FireActive = false;
  }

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

  spine_test::TempDataDir data;
  std::unique_ptr<engine::ScopedLogCapture> log;
  std::unique_ptr<engine::Runtime> rt;
};

TEST_F(CooksAtTheirStationsTest, EachCookWorksFacingABuiltStationAndTurnsToTheFlames) {
  rt->RunSeconds(3.0);
  const auto staff = engine::Object::FindObjectsOfType<KitchenStaff>();
  ASSERT_EQ(staff.size(), 3u) << (*log)->Dump();
  for (const KitchenStaff* cook : staff) ExpectCookingAtItsStation(*cook, "in a new restaurant");

  // A grill bought to its top level adds stoves; the cooks still work where they did.
  engine::GameObject* grill = engine::GameObject::Find("Grill");
  ASSERT_TRUE(grill);
  auto* view = grill->GetComponentInChildren<ZarvoApp::Balance::UpgradableView::Impl::Default::UpgradableView>(true);
  ASSERT_TRUE(view);
  view->UpdateSkin(12, true);
  rt->RunSeconds(1.0);
  for (const KitchenStaff* cook : staff) ExpectCookingAtItsStation(*cook, "with the grill at level 12");

  const auto* fire = engine::Object::FindObjectOfType<AI::Kitchen::Fire>();
  ASSERT_TRUE(fire);
  AI::Kitchen::Kitchen::SetFireActive(true);
  // Panic lasts 10 s; then each cook walks back and fights the fire for 5 s from its place.
  rt->RunSeconds(13.5);
  for (const KitchenStaff* cook : staff) {
    const AI::CharacterStateContext* ctx = cook->stateContext();
    ASSERT_EQ(ctx->currentState(), ctx->FightFireState) << cook->gameObject()->name();
    engine::Vector3 toFire = fire->transform()->position() - cook->transform()->position();
    toFire.y = 0.0f;
    EXPECT_GT(engine::Vector3::Dot(cook->transform()->forward(), toFire.normalized()), 0.9f)
        << cook->gameObject()->name() << " sprays towards the flames";
  }
  rt->RunSeconds(6.0);
  for (const KitchenStaff* cook : staff) ExpectCookingAtItsStation(*cook, "after the fire");
}

}  // namespace
