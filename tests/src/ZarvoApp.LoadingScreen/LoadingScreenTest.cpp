// Loading screens made by the show command from templates in tests/fixtures/LoadingScreen, and
// the loading screen of the real start.
#include "ZarvoApp.LoadingScreen/Api/ILoadingStateModel.h"
#include "ZarvoApp.LoadingScreen/Api/LoadingScreenRoot.h"
#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenSignals.h"
#include "ZarvoApp.LoadingScreen/Impl/LoadingScreen.h"
#include "src/ZarvoApp.WindowSystem/WindowTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace ZarvoApp::LoadingScreen;
using Impl::LoadingScreen;

// Adds a folder of screen templates and a host object to the shared window fixture. Tests dispatch
// the show and hide signals, then inspect the screens found under screenRoot.
class LoadingScreenTest : public window_test::AppLikeTest {
 protected:
  // The old path is read in the initializer list, before the body replaces it, so the destructor
  // can put it back.
  LoadingScreenTest() : _oldResources(engine::Application::resourcesPath()) {
    engine::Application::SetResourcesPath(std::string(SNACKORA_TEST_FIXTURES) + "/LoadingScreen");
    screenRoot = engine::GameObject::Create("LoadingScreenRoot");
    screenRoot->AddComponent<Api::LoadingScreenRoot>();
  }
  // The resources path belongs to the whole process, so leaving it changed would affect tests that
  // run later.
  ~LoadingScreenTest() override { engine::Application::SetResourcesPath(_oldResources); }

  void Show(const std::string& key) { binder().GetInstance<Binding::ShowLoadingScreenSignal>()->Dispatch(key); }
  void Hide() { binder().GetInstance<Binding::HideLoadingScreenSignal>()->Dispatch(); }
  // The true argument includes inactive objects. Hidden screens are deactivated rather than
  // destroyed, so they would otherwise drop out of the count.
  std::vector<LoadingScreen*> Screens() { return screenRoot->GetComponentsInChildren<LoadingScreen>(true); }
  static float Alpha(LoadingScreen* s) { return s->GetComponent<engine::CanvasGroup>()->alpha(); }

  engine::GameObject* screenRoot = nullptr;

 private:
  std::string _oldResources;
};

TEST_F(LoadingScreenTest, OneScreenPerKeyAndTheHideSignalHidesTheOneCreatedLast) {
  Show("ScreenA");
  ASSERT_EQ(Screens().size(), 1u) << log->Dump();
  LoadingScreen* a = Screens()[0];
  EXPECT_TRUE(a->isShown());
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(Alpha(a), 1.0f) << "a new screen is visible at once, without a fade";
  Show("ScreenA");
  EXPECT_EQ(Screens().size(), 1u) << "a second request for the key shows the same screen";

  Show("ScreenB");
  ASSERT_EQ(Screens().size(), 2u);
  // The order of the found components is not relied on: b is whichever of the two is not a.
  LoadingScreen* b = Screens()[1] == a ? Screens()[0] : Screens()[1];
  Hide();
  // The fade-out is sampled halfway: after 0.1 s the alpha has dropped but the object is still
  // active, and by 0.2 s it must be inactive.
  rt.RunSeconds(0.1);
  EXPECT_TRUE(b->gameObject()->activeSelf()) << "still fading out";
  EXPECT_LT(Alpha(b), 1.0f);
  rt.RunSeconds(0.1);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FALSE(b->GetComponent<engine::CanvasGroup>()->interactable());
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "only the screen created last is hidden";
  EXPECT_TRUE(log->Contains("Loading screen ScreenB(Clone) is hidden and inactive."));

  Show("ScreenB");  // shown again, with a fade
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // Unlike a newly created screen, which starts at alpha 1, a screen shown again starts at 0 and
  // needs time to fade in.
  EXPECT_FLOAT_EQ(Alpha(b), 0.0f);
  rt.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(Alpha(b), 1.0f);
  EXPECT_EQ(Screens().size(), 2u);
}

// A screen counts as shown until its fade-out ends, so the Show at 0.05 s is ignored together with
// its callback. The fade runs on and reports to the first Hide once.
TEST_F(LoadingScreenTest, AShowDuringTheFadeOutLeavesTheScreenHidden) {
  Show("ScreenA");
  LoadingScreen* a = Screens().at(0);
  int hidden = 0, shown = 0;
  a->Hide([&] { ++hidden; });
  rt.RunSeconds(0.05);
  a->Show([&] { ++shown; });
  rt.RunSeconds(0.3);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(shown, 0) << "a Show on a screen that still counts as shown does nothing";
  a->Hide([&] { ++hidden; });
  EXPECT_EQ(hidden, 1) << "a Hide on a hidden screen is ignored";
}

TEST_F(LoadingScreenTest, FailuresAreLoggedAndTheCallerGoesOn) {
  // The unnamed binding that the hide command resolves comes with the first created screen, so a
  // Hide before any Show finds nothing.
  Hide();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "HideLoadingScreenCommand: InjectionBinder: no binding for "
                            "ZarvoApp::LoadingScreen::Api::ILoadingScreen."))
      << log->Dump();
  Show("Missing");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ShowLoadingScreenCommand: no loading screen template at 'Missing'"));
  // This template can be instantiated but lacks the screen component. That shows up on the copy,
  // which then has to be removed again.
  Show("NotAScreen");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "ShowLoadingScreenCommand: the template 'NotAScreen' carries no loading screen"));
  // A frame passes before the checks, so a removal deferred to the end of the frame has taken
  // effect as well.
  rt.Tick();
  EXPECT_TRUE(Screens().empty());
  EXPECT_EQ(engine::GameObject::Find("NotAScreen(Clone)"), nullptr) << "the unusable copy is removed";

  // An empty key names no screen: it must not reach the unnamed binding (the screen created last).
  Show("ScreenA");
  LoadingScreen* a = Screens().at(0);
  // The screen is hidden first so that an empty key reaching the unnamed binding would show up as
  // the object becoming active again.
  Hide();
  rt.RunSeconds(0.3);
  Show("");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ShowLoadingScreenCommand: a loading screen key cannot be empty"));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(Screens().size(), 1u);
}

// Destroying the object does not free its key. Later signals still resolve the old binding, find
// the screen gone and log an error instead of creating a replacement.
TEST_F(LoadingScreenTest, AScreenDestroyedUnderItsBindingIsReportedAndNeverReached) {
  Show("ScreenA");
  engine::Object::DestroyImmediate(Screens().at(0)->gameObject());
  Show("ScreenA");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ShowLoadingScreenCommand: the loading screen was destroyed"))
      << log->Dump();
  Hide();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "HideLoadingScreenCommand: the loading screen was destroyed"))
      << log->Dump();
  // The binding still hands out an object after the screen is destroyed, so a call made on it
  // directly must be harmless.
  binder().GetInstance<Api::ILoadingScreen>()->UpdateProgress(0.5f);  // direct calls do nothing
  EXPECT_TRUE(Screens().empty()) << "a destroyed screen is not made again under the same key";
}

TEST_F(LoadingScreenTest, WithoutARootTheScreenGoesUnderTheFirstCanvas) {
  // The parent is chosen when a screen is created, so removing the root after the fixture's setup
  // is enough to reach the canvas fallback.
  engine::Object::DestroyImmediate(screenRoot);
  auto* canvas = engine::RectTransform::Create("Canvas")->gameObject()->AddComponent<engine::Canvas>();
  Show("ScreenA");
  ASSERT_NE(canvas->GetComponentInChildren<LoadingScreen>(), nullptr) << log->Dump();
}

TEST_F(LoadingScreenTest, TheBarFollowsTheProgressNotifiedAfterItsFirstFrame) {
  auto model = binder().GetInstance<Api::ILoadingStateModel>();
  Show("ScreenA");
  LoadingScreen* a = Screens().at(0);
  auto* bar = a->transform()->Find("Fill")->gameObject()->GetComponent<engine::Image>();
  // The screen subscribes during its first frame, so this value does not move the bar. After the
  // tick, 1.7 arrives clamped to 1, and 0.35 shows that the bar can also go back.
  model->SetProgress(0.2f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f) << "not listening before its first enabled frame";
  rt.Tick();
  model->SetProgress(1.7f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  model->SetProgress(0.35f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.35f);
}

// The real start: the screen the launcher shows is still there for the game's hide.
TEST(GameStartLoadingScreen, CoversTheStartAndIsHiddenWhenTheGameRuns) {
  spine_test::RegisterTypes();
  spine_test::TempDataDir data;
  // Stamps each log line with the engine time, so the order and spacing of the start steps can be
  // checked afterwards.
  struct TimedSink final : engine::ILogSink {
    std::vector<std::pair<double, std::string>> lines;
    void Write(engine::LogLevel, std::string_view m) override { lines.emplace_back(engine::Time::timeAsDouble(), m); }
    // Matches the whole line and gives the time of its first occurrence, or -1 if it was not
    // logged. Checking popup against 0 and each later step against the one before therefore also
    // proves that all three lines exist.
    double TimeOf(const std::string& text) const {
      for (auto& [t, l] : lines)
        if (l == text) return t;
      return -1.0;
    }
  };
  auto sink = std::make_shared<TimedSink>();
  engine::Debug::AddSink(sink);
  {
    // The inner scope ends the runtime before the sink is removed, so lines logged during its
    // shutdown are still recorded.
    engine::Runtime rt;
    ASSERT_TRUE(rt.LoadSceneNow("AppLauncher"));
    engine::GameObject* root = engine::GameObject::Find("LoadingScreenRoot");
    ASSERT_NE(root, nullptr);
    auto screens = root->GetComponentsInChildren<LoadingScreen>(true);
    ASSERT_EQ(screens.size(), 1u) << "shown by the start, before its first frame";
    // The launcher scene is replaced during the run, so the screen is held by a Ref that can tell
    // whether it survived.
    engine::Ref<LoadingScreen> screen = screens[0];
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    rt.RunSeconds(2.0);

    double popup = sink->TimeOf("Window Game.Core.Public.UI.SimplePopup is cached.");
    double window = sink->TimeOf("Window Game.Core.Public.UI.SimpleWindow is cached.");
    double running = sink->TimeOf("Project is running. Loading data...");
    ASSERT_GE(popup, 0.0);
    ASSERT_GE(window, popup);
    ASSERT_GE(running, window);
    // The popup line, 100 ms, the window line, another 100 ms, then the running line: at least 0.2
    // s in total. The small margin absorbs floating-point rounding.
    EXPECT_GE(running - popup, 0.2 - 1e-6) << "the game's start waits 100 ms after each cached type";

    ASSERT_TRUE(screen) << "the screen survived the switch to the game scene";
    EXPECT_FALSE(screen->gameObject()->activeSelf()) << "hidden when the game runs";
    // The bar stands at half when the screen is already hidden, so hiding does not depend on
    // progress reaching 1.
    EXPECT_FLOAT_EQ(screen->transform()->Find("ProgressBar/Fill")->gameObject()->GetComponent<engine::Image>()->fillAmount(),
                    0.5f);
  }
  engine::Debug::RemoveSink(sink);
}

}  // namespace
