/*
 * Runs the start command's routine against a fake progress model and checks its first step, its
 * number of steps and its end value. The routine reaches the model only through a getter and a
 * setter, which lets the test count the writes.
 */
#include "ZarvoApp.Core/Commands/FinalizeStartCommand.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Stands in for the loading screen's state model: clamps to 0..1, counts writes.
struct FakeLoadingState {
  float progress = 0.0f;
  int writes = 0;
  void Set(float v) {
    progress = std::clamp(v, 0.0f, 1.0f);
    ++writes;
  }
};

TEST(FinalizeStartCommand, RaisesProgressToExactlyHalfInTenSteps) {
  engine::Runtime::Options options;
  options.loadProjectSettings = false;  // the scene request is then only logged
  engine::Runtime rt(std::move(options));
  rt.CreateScene("Launcher");
  engine::ScopedLogCapture log;
  auto* host = engine::GameObject::Create("AppRoot")->AddComponent<engine::Component>();
  FakeLoadingState model;

  // The lambdas hold model by reference, so it must outlive the routine. The first step runs
  // inside StartRoutine, before any tick.
  engine::RoutineHandle h = host->StartRoutine(ZarvoApp::Core::FinalizeStartCommand::Run(
      [&] { return model.progress; }, [&](float v) { model.Set(v); }));
  EXPECT_TRUE(log->Contains("App initialized, loading project scene..."));
  EXPECT_EQ(model.writes, 1) << "the first step comes right after the scene request";
  rt.RunSeconds(0.5);
  EXPECT_FALSE(h.running());
  // Ten writes from 0 to 0.5 average 0.05 each.
  EXPECT_EQ(model.writes, 10);
  EXPECT_FLOAT_EQ(model.progress, 0.5f);
}

}  // namespace
