#include "Game.Core.Internal/GameStateModel.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

namespace inj = engine::inject;
using Game::Core::Internal::GameStateModel;

template <class Base>
struct Probe : Base {
  ENGINE_CLASS_NAME("Tests.Core.Probe")
  void ExtendedStart() override { ++starts; }
  int starts = 0;
};

class ExtendedViewTest : public ::testing::Test {
 protected:
  ExtendedViewTest() {
    rt.CreateScene("Game");
    root = engine::GameObject::Create("GameRoot")->template AddComponent<inj::ContextView>();
    root->context = inj::Context::Create<spine_test::TestContext>(root, inj::ContextStartupFlags::AUTOMATIC, [](spine_test::TestContext& c) {
      c.injectionBinder().Bind<ZarvoApp::Core::IContextStateModel, GameStateModel>().To<GameStateModel>().ToSingleton();
    });
    state = root->context->injectionBinder().GetInstance<GameStateModel>();
  }
  template <class V>
  V* MakeView(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform());
    return go->AddComponent<V>();
  }
  engine::Runtime rt;
  inj::ContextView* root = nullptr;
  std::shared_ptr<GameStateModel> state;
};

TEST_F(ExtendedViewTest, EnabledBeforeInitialisationStartsExactlyOnceAfterIt) {
  auto* plain = MakeView<Probe<ZarvoApp::Core::ExtendedView<>>>("Plain");
  auto* typed = MakeView<Probe<ZarvoApp::Core::ExtendedView<GameStateModel>>>("Typed");
  rt.RunSeconds(0.5);
  EXPECT_EQ(plain->starts, 0);
  EXPECT_EQ(typed->starts, 0);
  EXPECT_EQ(plain->State.get(), static_cast<ZarvoApp::Core::IContextStateModel*>(state.get()));

  state->Initialize();
  rt.RunSeconds(0.05);  // within one 30 ms poll plus a frame
  EXPECT_EQ(plain->starts, 1);
  EXPECT_EQ(typed->starts, 1);

  // Re-enabling does not start it again.
  plain->gameObject()->SetActive(false);
  plain->gameObject()->SetActive(true);
  rt.RunSeconds(0.5);
  EXPECT_EQ(plain->starts, 1);
  EXPECT_EQ(typed->starts, 1);
}

TEST_F(ExtendedViewTest, DeactivatedWhilePollingStillStartsOnceWhenBack) {
  auto* view = MakeView<Probe<ZarvoApp::Core::ExtendedView<>>>("View");
  rt.Tick();
  view->gameObject()->SetActive(false);  // stops its polling routine
  state->Initialize();
  rt.RunSeconds(0.2);
  EXPECT_EQ(view->starts, 0);
  view->gameObject()->SetActive(true);
  rt.RunSeconds(0.2);
  EXPECT_EQ(view->starts, 1);
}

TEST_F(ExtendedViewTest, EnabledAfterInitialisationStartsAtOnce) {
  state->Initialize();
  auto* view = MakeView<Probe<ZarvoApp::Core::ExtendedView<>>>("Late");
  EXPECT_EQ(view->starts, 1) << "in its first enabled frame, without waiting for a poll";
  rt.RunSeconds(0.2);
  EXPECT_EQ(view->starts, 1);
}

}  // namespace

namespace {

// The game scene started without its launcher: the root found no first context and destroyed its
// object, so the views under it go at the end of the frame without complaining.
TEST(ExtendedViewLeavingTest, ViewsUnderARootBeingDestroyedWaitForNothingQuietly) {
  engine::Runtime rt;
  rt.CreateScene("MainScene");
  engine::ScopedLogCapture log;
  engine::GameObject* root = engine::GameObject::Create("GameRoot");
  engine::Object::Destroy(root);
  engine::GameObject* counter = engine::GameObject::Create("SoftCurrencyCounter");
  counter->transform()->SetParent(root->transform());
  counter->AddComponent<Probe<ZarvoApp::Core::ExtendedView<>>>();
  rt.Tick();
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "no state model to wait for"))
      << log->Dump();

  // One that stays in a scene without any context still says so.
  engine::GameObject::Create("Loose")->AddComponent<Probe<ZarvoApp::Core::ExtendedView<>>>();
  rt.Tick();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ExtendedView.OnEnable: no state model to wait for on Loose!")) << log->Dump();
}

}  // namespace
