// The "Cutscenes" page: the kitchen-fire switch with its getter and listener, the unlucky
// customer's entry, and the helper that starts cutscenes by id.
#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.Cutscenes/Cheats/CutsceneCheats.h"
#include "Tramwick.Cutscene/Api/CutsceneController.h"
#include "ZarvoApp.Cheats/Binding/ExtendedCheatService.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "game/KitchenFireDrill.h"

#include <gtest/gtest.h>

namespace {

using namespace ZarvoApp::Cheats::Api;
using ZarvoApp::Cutscene::CutsceneCheats;

// Each test gets its own service that knows just the CutsceneCheats declaration, and reaches the
// cheats through the class and first group which that service returns. Entries are picked by
// position, so reordering the declaration breaks these lookups. The binder is declared before the
// service that is handed its address, so it is destroyed after it.
class CutsceneCheatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag is static and outlives a test. It is cleared here and again in TearDown, which runs
    // even after a failed ASSERT, so no test starts with a fire left by another.
    AI::Kitchen::Kitchen::FireActive = false;
    service.SetInjectionBinder(&binder);
    auto groups = service.RegisterCheats(std::string("game"));
    // One declaration is registered, so the first entry of the result is the class under test. The
    // at(0) throws if that class came back without a group.
    cls = groups.begin()->first;
    group = groups.begin()->second.at(0);
  }
  void TearDown() override { AI::Kitchen::Kitchen::FireActive = false; }

  engine::ScopedLogCapture log;
  engine::inject::InjectionBinder binder;
  ZarvoApp::Cheats::Binding::ExtendedCheatService service{{&CutsceneCheats::Declaration()}};
  ClassRef cls;
  GroupRef group;
};

TEST_F(CutsceneCheatsTest, TheFireSwitchFlipsTheFlagAndTellsEachListenerOncePerFlip) {
  EXPECT_EQ(group->Name(), "Debug Cheats");
  ASSERT_TRUE(cls->ColorScheme);
  EXPECT_EQ(cls->ColorScheme->Scheme, CheatColorSchemes::GreenAndWhite);
  const MethodRef& toggle = group->CheatReferences[0];
  ASSERT_EQ(toggle->Name(), "Activate Kitchen Fire");
  // This has to be an ASSERT: the next two lines index the dependencies, and going on with fewer
  // than two would read past the end.
  ASSERT_EQ(toggle->Dependencies.size(), 2u) << "the getter \"colnsole_active_get\" and the listener";
  const MethodRef& getter = toggle->Dependencies[0];
  const MethodRef& listener = toggle->Dependencies[1];

  // A kitchen in the scene, with its two looks.
  engine::Runtime rt;
  rt.CreateScene("Game");
  engine::GameObject* normal = engine::GameObject::Create("Default");
  engine::GameObject* burning = engine::GameObject::Create("Fire");
  burning->SetActive(false);
  auto* kitchen = engine::GameObject::Create("Kitchen")->AddComponent<AI::Kitchen::Kitchen>();
  kitchen->_defaultState = engine::Ref<engine::GameObject>(normal);
  kitchen->_fireState = engine::Ref<engine::GameObject>(burning);
  rt.RunFrames(1);

  int notified = 0;
  // The observer is kept in a variable because the same one must be handed over twice: with true
  // to subscribe it, and with false further down to remove it.
  auto callback = ZarvoApp::Utils::MakeObserver<>([&] { ++notified; });
  listener->Execute({CheatValue(callback), CheatValue(true)});
  toggle->Execute();
  EXPECT_TRUE(AI::Kitchen::Kitchen::FireActive);
  EXPECT_EQ(getter->Execute().ToText(), "True");
  EXPECT_EQ(notified, 1);
  rt.RunFrames(1);
  EXPECT_TRUE(burning->activeSelf() && !normal->activeSelf()) << "the kitchen shows its fire look";
  toggle->Execute();
  EXPECT_FALSE(AI::Kitchen::Kitchen::FireActive) << "twice restores the normal kitchen";
  EXPECT_EQ(notified, 2);
  rt.RunFrames(1);
  EXPECT_TRUE(normal->activeSelf() && !burning->activeSelf());
  // Once removed, the observer misses the third flip: the fire goes on again but the count stays
  // at 2.
  listener->Execute({CheatValue(callback), CheatValue(false)});
  toggle->Execute();
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(log->Contains("CutsceneCheats.ActivateBuildingTimer: kitchen fire on"));
}

// The switch shows the fire as it is: when the cooks put the fire out the flag clears and the
// switch's listeners hear it; switched off, the flames go at once; on again, a new fire burns.
TEST_F(CutsceneCheatsTest, TheFireSwitchFollowsTheFireInTheKitchen) {
  const MethodRef& toggle = group->CheatReferences[0];
  const MethodRef& getter = toggle->Dependencies[0];
  const MethodRef& listener = toggle->Dependencies[1];
  engine::Runtime rt;
  rt.CreateScene("Game");
  engine::GameObject* life = engine::GameObject::Create("KitchenLife");
  life->AddComponent<AI::Kitchen::Kitchen>();
  life->AddComponent<snackora::KitchenFireDrill>();
  engine::GameObject* flames = engine::GameObject::Create("FireLook");
  auto* particles = flames->AddComponent<engine::ParticleSystem>();
  auto* fire = engine::GameObject::Create("Fire")->AddComponent<AI::Kitchen::Fire>();
  fire->_fire = engine::Ref<engine::ParticleSystem>(particles);
  rt.RunFrames(2);
  int notified = 0;
  auto callback = ZarvoApp::Utils::MakeObserver<>([&] { ++notified; });
  listener->Execute({CheatValue(callback), CheatValue(true)});

  toggle->Execute();
  rt.RunFrames(2);
  ASSERT_TRUE(fire->isBurning());
  fire->DeactivateFire();  // the cook at the fire's place has put it out
  rt.RunFrames(1);
  EXPECT_FALSE(AI::Kitchen::Kitchen::FireActive);
  EXPECT_EQ(getter->Execute().ToText(), "False") << "the switch shows the fire out";
  EXPECT_EQ(notified, 2) << "on, then out";

  toggle->Execute();
  rt.RunFrames(1);
  EXPECT_TRUE(fire->isBurning()) << "a second fire burns like the first";
  toggle->Execute();
  rt.RunFrames(1);
  EXPECT_FALSE(fire->isBurning()) << "switched off, the flames go";
  toggle->Execute();
  rt.RunFrames(1);
  EXPECT_TRUE(fire->isBurning()) << "off then on lights the fire again";
  // Two notices came from lighting the fire and its being put out, and three more from the flips
  // on, off and on since then.
  EXPECT_EQ(notified, 5);
  // The observer writes to a local counter, while the service belongs to the fixture and outlives
  // this body, so it is unsubscribed before the counter goes away.
  listener->Execute({CheatValue(callback), CheatValue(false)});
}

TEST_F(CutsceneCheatsTest, TheUnluckyCustomerEntryClosesThePanelEvenWithoutAScene) {
  engine::Runtime rt;
  rt.CreateScene("Empty");
  ICheatPanelView* old = Cheats::CheatPanel;
  // With no panel set, the attempt to close it shows up as the logged error checked below. The
  // pointer is shared by the whole program, so the old value is put back at the end.
  Cheats::CheatPanel = nullptr;
  const MethodRef& unlucky = group->CheatReferences.back();
  ASSERT_EQ(unlucky->Name(), "Activate Unlucky Customer");
  unlucky->Execute();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "CutsceneCheats.SetPlayerLevel: no UnluckyCustomerScene in the scene"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cheats.OpenPanel: panel ws not set!"));
  Cheats::CheatPanel = old;
}

TEST_F(CutsceneCheatsTest, ActivateCutsceneFindsTheControllerByExactIdOrSaysItCannot) {
  engine::Runtime rt;
  rt.CreateScene("Game");
  auto timeline = std::make_shared<engine::TimelineAsset>();
  timeline->duration = 1.0;
  engine::GameObject* go = engine::GameObject::Create("Van");
  // The object stays inactive, so the lookup by id must also find controllers that are switched
  // off.
  go->SetActive(false);
  auto* director = go->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;
  director->playableAsset = timeline;
  auto* controller = go->AddComponent<ZarvoApp::Cutscene::CutsceneController>();
  controller->_id = "delivery_van";
  controller->_timelinePlayer = engine::Ref<engine::PlayableDirector>(director);

  auto* cheats = static_cast<CutsceneCheats*>(cls->Instance.get());
  // This id differs from the controller's only in its capitals, which is enough for the lookup to
  // fail and log the error.
  cheats->ActivateCutscene("Delivery_Van", {});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Couldn't find cutscene with id \"Delivery_Van\""));
  int finished = 0;
  cheats->ActivateCutscene([&] { ++finished; }, "delivery_van", {});
  EXPECT_TRUE(controller->isPlaying());
  // No frame has run, so the one-second timeline cannot have ended by itself. Stopping it early
  // still runs the completion callback, exactly once.
  controller->Deactivate();
  EXPECT_EQ(finished, 1);
}

}  // namespace
