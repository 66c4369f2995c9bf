/*
 * Drives the engine event provider with a simulated runtime and checks which events reach its
 * observers. The fixture attaches the provider to an object kept across scene loads, and a relay
 * behaviour passes runtime events on to it. Further tests cover the cached wait objects and a
 * debug component that removes its own scene object.
 */
#include "ZarvoApp.EngineBridge/Impl/EngineApiProvider.h"
#include "ZarvoApp.Utils/DebugView.h"
#include "ZarvoApp.YieldHelper/CachedYields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ZarvoApp::EngineBridge::Impl::EngineApiProvider;
using ZarvoApp::EngineBridge::Impl::EngineEventRelay;
using ZarvoApp::Utils::MakeObserver;

class EngineBridgeTest : public ::testing::Test {
 protected:
  EngineBridgeTest() {
    rt.CreateScene("Launcher");
    view = engine::GameObject::Create("AppRoot");
    // Creating another scene drops the current one with its objects; without this the relay, its
    // observers and its routines would go too.
    engine::Object::DontDestroyOnLoad(view);
    provider.Attach(view);
  }
  engine::Runtime rt;
  engine::GameObject* view = nullptr;
  EngineApiProvider provider;
};

TEST_F(EngineBridgeTest, PauseAndFocusReachEveryObserverOccurrence) {
  std::vector<bool> pauses;
  auto onPause = MakeObserver<bool>([&](bool p) { pauses.push_back(p); });
  rt.SendApplicationPause(true);  // no observers yet: nothing happens
  provider.AddOnAppPauseEvent(onPause);
  rt.SendApplicationPause(true);
  rt.SendApplicationPause(false);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  provider.AddOnAppPauseEvent(onPause);  // twice: notified twice
  pauses.clear();
  rt.SendApplicationPause(true);
  EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
  provider.RemoveOnAppPauseEvent(onPause);  // takes out one occurrence
  pauses.clear();
  rt.SendApplicationPause(false);
  EXPECT_EQ(pauses, (std::vector<bool>{false}));

  int focus = 0, quits = 0;
  // One false and one true give -10 + 1 = -9, so a single lost or repeated call changes the sum.
  provider.AddOnAppFocusEvent(MakeObserver<bool>([&](bool f) { focus += f ? 1 : -10; }));
  provider.AddOnAppQuitEvent(MakeObserver<>([&] { ++quits; }));
  rt.SendApplicationFocus(false);
  rt.SendApplicationFocus(true);
  rt.SendApplicationQuit();
  EXPECT_EQ(focus, -9);
  EXPECT_EQ(quits, 1);
}

// The loop has no end of its own and runs until stopped through its handle. ticks is kept by
// reference, so the caller's counter must outlive the routine.
engine::Routine CountSeconds(int& ticks) {
  while (true) {
    co_await engine::WaitForSeconds{1.0f};
    ++ticks;
  }
}

TEST_F(EngineBridgeTest, UpdateObserversAndRoutinesSurviveASceneSwitch) {
  int frames = 0, ticks = 0;
  provider.AddOnUpdate(MakeObserver<>([&] { ++frames; }));
  engine::RoutineHandle h = provider.StartRoutine(CountSeconds(ticks));
  ASSERT_TRUE(h.running());
  rt.Tick();
  rt.CreateScene("Game");  // the launcher scene goes; the kept view object stays
  // 2.05 s lies just past the second one-second wait and well short of the third, so two ticks are
  // due.
  rt.RunSeconds(2.05);
  EXPECT_GE(frames, 120);
  EXPECT_EQ(ticks, 2);
  provider.StopRoutine(h);
  rt.RunSeconds(1.5);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(h.running());
}

TEST_F(EngineBridgeTest, RelayWithoutProviderForwardsNothing) {
  int frames = 0;
  provider.AddOnUpdate(MakeObserver<>([&] { ++frames; }));
  // The provider keeps its observer list here; just the link from the relay back to it is cut.
  provider.behaviour()->SetProvider(nullptr);
  rt.Tick();
  EXPECT_EQ(frames, 0);
}

TEST(CachedYields, OneSharedWaitPerExactDuration) {
  using ZarvoApp::YieldHelper::CachedYields;
  auto a = CachedYields::GetWaitForSeconds(0.3f);
  EXPECT_EQ(a, CachedYields::GetWaitForSeconds(0.3f));
  EXPECT_NE(a, CachedYields::GetWaitForSeconds(0.30001f));
  EXPECT_FLOAT_EQ(a->seconds, 0.3f);
}

TEST(DebugView, DestroysItsSceneObjectWhenCreated) {
  engine::Runtime rt;
  rt.CreateScene("Edit");
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle and could not
  // be tested.
  engine::Ref<engine::GameObject> marker = engine::GameObject::Create("Gizmo");
  marker->AddComponent<ZarvoApp::Utils::DebugView>();
  rt.Tick();
  EXPECT_FALSE(marker);
}

}  // namespace
