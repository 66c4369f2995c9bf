/*
 * Checks that the progress model clamps writes to the range 0 to 1 and notifies its observer of
 * each one until it is removed.
 */
#include "ZarvoApp.LoadingScreen/Impl/LoadingStateModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using ZarvoApp::LoadingScreen::Impl::LoadingStateModel;

TEST(LoadingStateModel, WritesAreClampedAndAlwaysNotified) {
  struct Case {
    float written, stored;
  };
  // NAN fails every ordered comparison, so a simple clamp could let it through; it must be stored
  // as 0.
  const Case cases[] = {{0.3f, 0.3f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {NAN, 0.0f}};
  LoadingStateModel model;
  std::vector<float> seen;
  int32_t id = model.AddOnProgressChange([&](float v) { seen.push_back(v); });
  for (const Case& c : cases) {
    model.SetProgress(c.written);
    EXPECT_EQ(model.Progress(), c.stored) << "written " << c.written;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), c.stored) << "observers get the stored value";
  }
  // The NAN case left 0 stored, so this write changes nothing.
  model.SetProgress(0.0f);
  EXPECT_EQ(seen.size(), std::size(cases) + 1) << "an unchanged value is notified too";
  model.RemoveOnProgressChange(id);
  model.SetProgress(0.5f);
  EXPECT_EQ(seen.size(), std::size(cases) + 1);
}

}  // namespace
