/*
 * Checks how a secondary root behaves with and without a first context already present. One test
 * adds the root to a scene with no context and expects a log line, no context and the loss of its
 * object after a tick. The other creates a first context beforehand and compares automatic with
 * manual launch. Results are read straight after AddComponent, so the root has to do its work
 * inside that call.
 */
#include "ZarvoApp.Core/ASecondaryContextRoot.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

namespace inj = engine::inject;

struct SampleContext : inj::MVCSContext {
  using MVCSContext::MVCSContext;
  void Launch() override { ++launches; }
  // Shared by the contexts of both roots and kept between tests, so a test must zero it before
  // counting.
  static inline int launches = 0;
};

struct SampleRoot : ZarvoApp::Core::ASecondaryContextRoot<SampleContext> {};
struct ManualRoot : ZarvoApp::Core::ASecondaryContextRoot<SampleContext> {
  inj::ContextStartupFlags _startupFlags() const override { return inj::ContextStartupFlags::MANUAL_LAUNCH; }
};

TEST(ASecondaryContextRoot, WithoutAFirstContextSwitchesToTheLauncherAndBuildsNothing) {
  engine::Runtime::Options options;
  options.loadProjectSettings = false;  // the launcher request is then only logged
  engine::Runtime rt(std::move(options));
  rt.CreateScene("Samples");
  engine::ScopedLogCapture log;
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("SampleRoot");
  auto* root = go->AddComponent<SampleRoot>();
  EXPECT_FALSE(root->context);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "App must start with AppLauncher scene! Switching scene..."));
  rt.Tick();
  EXPECT_FALSE(go) << "the root's own object is destroyed";
}

TEST(ASecondaryContextRoot, BuildsItsContextWithItsLaunchMode) {
  engine::Runtime rt;
  rt.CreateScene("Samples");
  auto* first = engine::GameObject::Create("AppRoot")->AddComponent<inj::ContextView>();
  // Must exist before either root is added; otherwise both would take the no-context path of the
  // test above.
  first->context = inj::Context::Create<spine_test::TestContext>(first, inj::ContextStartupFlags::AUTOMATIC, nullptr);

  SampleContext::launches = 0;
  auto* automatic = engine::GameObject::Create("Auto")->AddComponent<SampleRoot>();
  ASSERT_TRUE(automatic->context);
  EXPECT_FALSE(automatic->context->isFirstContext());
  EXPECT_EQ(SampleContext::launches, 1);

  auto* manual = engine::GameObject::Create("Manual")->AddComponent<ManualRoot>();
  ASSERT_TRUE(manual->context);
  // Still the automatic root's 1; a launch by the manual one would make it 2.
  EXPECT_EQ(SampleContext::launches, 1) << "manual launch waits for an explicit call";
}

}  // namespace
