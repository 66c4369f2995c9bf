// Quitting saves what a pause saves: the platform loops end a run with a pause notification
// (unless the app is already paused) before the quit notifications and the scene unload.
#include "engine/core/TestProbe.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/platform/QuitPath.h"

#include <gtest/gtest.h>

namespace {

using coretest::CallsOf;

TEST(QuitPath, QuittingPausesFirstUnlessAlreadyPaused) {
  for (const bool pausedBefore : {false, true}) {
    SCOPED_TRACE(pausedBefore ? "minimised, then closed" : "closed while running");
    coretest::Calls().clear();
    engine::Application::SetPaused(false);
    engine::Runtime rt;
    auto* probe = engine::GameObject::Create("Game")->AddComponent<coretest::Probe>();
    probe->label = "Game";
    rt.Tick();
    if (pausedBefore) rt.SendApplicationPause(true);
    coretest::Calls().clear();
    engine::QuitLikePause(rt);
    EXPECT_EQ(CallsOf("Game"), pausedBefore ? "Quit OnDisable OnDestroy" : "Pause(true) Quit OnDisable OnDestroy");
    engine::Application::SetPaused(false);
  }
}

}  // namespace
