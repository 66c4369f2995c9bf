// The game's sample windows on the real game canvas and window templates: shading clicks, the
// input lock during animations, the open buttons, the animations and the containers' life.
#include "Game.Core.Public/UI/SimpleWindowShading.h"
#include "Game.Core.Public/UI/SimpleWindows.h"
#include "src/ZarvoApp.WindowSystem/WindowTestSupport.h"

#include "ZarvoApp.WindowSystem/Api/IWindowFilter.h"
#include "ZarvoApp.WindowSystem/Api/IWindowHandler.h"
#include "ZarvoApp.WindowSystem/Binding/WindowSignals.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

namespace WS = ZarvoApp::WindowSystem::Api;
using namespace Game::Core::Public::UI;
using ZarvoApp::WindowSystem::Binding::OpenWindowSignal;

class SampleWindowsTest : public window_test::AppLikeTest {
 protected:
  // The sample windows and their buttons are part of development builds only.
  SampleWindowsTest() : _dev(true) {
    canvas = Place("UI/GameCanvas");
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();  // MainScene has one
    rt.Tick();  // containers register in their first start pass
  }
  void Open(const WS::WindowType& type, WS::QueueTypes queue = WS::QueueTypes::None) {
    binder().GetInstance<OpenWindowSignal>()->Dispatch(std::make_shared<WS::OpenWindowRequest>(type, queue));
  }
  template <class T>
  T* OpenWindowOf(WS::WindowLayers layer) {
    return dynamic_cast<T*>(service().GetOpenWindow(layer));
  }
  SimpleWindowShading* PopupShading() {
    return canvas->transform()->Find("PopupContainer/Shading")->gameObject()->GetComponent<SimpleWindowShading>();
  }
  /// A tap at the top right corner, away from any window: it lands on the shading's blocker.
  void TapOutside() {
    engine::EventSystem::current()->PointerDown(0, {1050, 1890});
    engine::EventSystem::current()->PointerUp(0, {1050, 1890});
  }
  void Settle() { rt.RunSeconds(0.4); }

  struct DevelopmentBuild {
    explicit DevelopmentBuild(bool dev) { engine::Application::SetDevelopmentBuild(dev); }
    ~DevelopmentBuild() { engine::Application::SetDevelopmentBuild(false); }
  } _dev;
  engine::GameObject* canvas = nullptr;
};

TEST_F(SampleWindowsTest, ATapOnTheShadingClosesThePopupOnceAndIsIgnoredWhileItHides) {
  Open(WS::WindowTypeOf<SimplePopup>());
  Open(WS::WindowTypeOf<AnotherSimplePopup>(), WS::QueueTypes::Queued);
  Settle();
  ASSERT_NE(OpenWindowOf<SimplePopup>(WS::WindowLayers::Popup), nullptr) << log->Dump();
  EXPECT_TRUE(PopupShading()->_blocker->activeSelf());

  TapOutside();
  rt.Tick();
  TapOutside();  // the pop-up is hiding: the container is no longer interactable
  Settle();
  EXPECT_EQ(log->Count("Window SimplePopup closed (layer Popup)"), 1) << log->Dump();
  EXPECT_EQ(log->Count("Opening window AnotherSimplePopup (layer Popup)..."), 1);
  EXPECT_NE(OpenWindowOf<AnotherSimplePopup>(WS::WindowLayers::Popup), nullptr);
  EXPECT_TRUE(PopupShading()->_blocker->activeSelf()) << "the shading stays up for the next pop-up";

  TapOutside();
  Settle();
  EXPECT_EQ(service().GetOpenWindow(WS::WindowLayers::Popup), nullptr);
  EXPECT_FALSE(PopupShading()->_blocker->activeSelf()) << "no pop-up left: the shading is down";
  EXPECT_FLOAT_EQ(PopupShading()->_shade->alpha(), 0.0f);
}

TEST_F(SampleWindowsTest, CloseDuringTheShowAnimationIsIgnored) {
  Open(WS::WindowTypeOf<SimplePopup>());
  auto* popup = OpenWindowOf<SimplePopup>(WS::WindowLayers::Popup);
  ASSERT_NE(popup, nullptr);
  EXPECT_FLOAT_EQ(popup->Rect()->localScale().x, 0.0f) << "the pop-up grows from nothing";
  popup->Close();
  EXPECT_TRUE(log->Contains("Window.Close: input of window SimplePopup is not allowed."));
  Settle();
  EXPECT_EQ(OpenWindowOf<SimplePopup>(WS::WindowLayers::Popup), popup) << "the pop-up stays";
  EXPECT_FLOAT_EQ(popup->Rect()->localScale().x, 1.0f);
  EXPECT_TRUE(popup->IsInputAllowed());

  // Its close button works once the animation is over.
  auto* close = popup->transform()->Find("CloseButton")->gameObject()->GetComponent<engine::Button>();
  close->Press();
  EXPECT_FALSE(popup->IsInputAllowed()) << "locked from the start of the hide";
  Settle();
  EXPECT_EQ(service().GetOpenWindow(WS::WindowLayers::Popup), nullptr);
  EXPECT_EQ(log->Count("Window SimplePopup closed (layer Popup)"), 1);
}

// The "Another popup" button forces its pop-up in while the first one is still growing: the first
// one's show ends while it already hides, and it must stay locked until it is gone.
TEST_F(SampleWindowsTest, APopupReplacedDuringItsShowStaysLockedWhileItHides) {
  Open(WS::WindowTypeOf<SimplePopup>());
  auto* popup = OpenWindowOf<SimplePopup>(WS::WindowLayers::Popup);
  ASSERT_NE(popup, nullptr);
  engine::Ref<engine::Object> alive(popup);
  rt.RunSeconds(0.05);
  Open(WS::WindowTypeOf<AnotherSimplePopup>(), WS::QueueTypes::Force);
  rt.RunSeconds(0.12);  // past the end of the show, before the end of the hide
  ASSERT_TRUE(alive) << "still hiding";
  EXPECT_FALSE(popup->IsInputAllowed());
  popup->Close();
  EXPECT_TRUE(log->Contains("Window.Close: input of window SimplePopup is not allowed."));
  Settle();
  EXPECT_FALSE(alive);
  EXPECT_EQ(log->Count("Window SimplePopup closed (layer Popup)"), 1);
  EXPECT_NE(OpenWindowOf<AnotherSimplePopup>(WS::WindowLayers::Popup), nullptr) << log->Dump();
  EXPECT_FALSE(log->Contains("ProcessCloseWindow: window SimplePopup is already closing!")) << log->Dump();
}

TEST_F(SampleWindowsTest, TheWindowSlidesUpAndFadesIn) {
  Open(WS::WindowTypeOf<SimpleWindow>());
  auto* window = OpenWindowOf<SimpleWindow>(WS::WindowLayers::Window);
  ASSERT_NE(window, nullptr);
  auto* group = window->gameObject()->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(window->Rect()->anchoredPosition().y, -160.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  rt.RunSeconds(0.15 + 1.0 / 60);
  EXPECT_FLOAT_EQ(window->Rect()->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(window->IsInputAllowed());
  EXPECT_EQ(window->transform()->parent()->gameObject()->name(), "WindowContainer");
}

TEST_F(SampleWindowsTest, OpenButtonsSendTheirRequests) {
  auto press = [&](const char* name) {
    canvas->transform()->Find(std::string("OpenButtons/") + name)->gameObject()->GetComponent<engine::Button>()->Press();
  };
  press("OpenPopupBtn");
  Settle();
  EXPECT_NE(OpenWindowOf<SimplePopup>(WS::WindowLayers::Popup), nullptr);
  press("OpenPopupBtn");  // None on a busy layer: dropped
  press("OpenAnotherPopupBtn");  // Force: replaces the open pop-up
  Settle();
  EXPECT_NE(OpenWindowOf<AnotherSimplePopup>(WS::WindowLayers::Popup), nullptr) << log->Dump();
  EXPECT_EQ(log->Count("Opening window SimplePopup (layer Popup)..."), 1);
  press("OpenWindowBtn");
  Settle();
  EXPECT_NE(OpenWindowOf<SimpleWindow>(WS::WindowLayers::Window), nullptr);
  EXPECT_EQ(service().GetOpenWindowsCount(WS::WindowLayers::All), 2);
}

TEST_F(SampleWindowsTest, ShadingShowAndHideAreIdempotentAndAShowDuringTheFadeOutKeepsItUp) {
  SimpleWindowShading* shading = PopupShading();
  EXPECT_FALSE(shading->_blocker->activeSelf()) << "hidden when created";
  shading->Show();
  shading->Show();
  rt.RunSeconds(0.1);
  EXPECT_TRUE(shading->_blocker->activeSelf());
  EXPECT_FLOAT_EQ(shading->_shade->alpha(), 1.0f);
  shading->Hide();
  EXPECT_TRUE(shading->_blocker->activeSelf()) << "blocks input until the fade-out ends";
  shading->Hide();
  rt.RunSeconds(0.1);
  EXPECT_FALSE(shading->_blocker->activeSelf());
  EXPECT_FLOAT_EQ(shading->_shade->alpha(), 0.0f);
  shading->Hide();
  EXPECT_FALSE(shading->_blocker->activeSelf());

  shading->Show();
  rt.RunSeconds(0.1);
  shading->Hide();
  rt.Tick();
  shading->Show();  // the next window arrives while the shading fades out
  rt.RunSeconds(0.1);
  EXPECT_TRUE(shading->isActive());
  EXPECT_TRUE(shading->_blocker->activeSelf());
  EXPECT_FLOAT_EQ(shading->_shade->alpha(), 1.0f);
}

TEST_F(SampleWindowsTest, ADestroyedContainerUnregistersOnce) {
  auto unregistered = std::make_shared<int>(0);  // the listener outlives the test body
  binder().GetInstance<ZarvoApp::WindowSystem::Binding::UnregisterWindowContainerSignal>()->AddListener(
      [unregistered](WS::IWindowContainer*) { ++*unregistered; });
  ASSERT_NE(service().container(WS::WindowLayers::Popup), nullptr);
  engine::Object::Destroy(canvas->transform()->Find("PopupContainer")->gameObject());
  rt.RunSeconds(0.1);
  EXPECT_EQ(*unregistered, 1);
  EXPECT_EQ(service().container(WS::WindowLayers::Popup), nullptr);
  EXPECT_NE(service().container(WS::WindowLayers::Window), nullptr);
  Open(WS::WindowTypeOf<SimplePopup>());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot get window container for layer Popup"));
}

// A canvas gone before its first frame (the game quit right after the scene loaded) never
// registered its containers: it must not unregister them, which would drop the live ones.
TEST_F(SampleWindowsTest, AContainerDestroyedBeforeItStartedDoesNotUnregister) {
  engine::GameObject* early = Place("UI/GameCanvas");
  engine::Object::DestroyImmediate(early);
  EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "Window container does not exist with layer Popup")) << log->Dump();
  EXPECT_NE(service().container(WS::WindowLayers::Popup), nullptr) << "the first canvas keeps its containers";
  EXPECT_NE(service().container(WS::WindowLayers::Window), nullptr);
}

// The handler and the filter are faces of the one service: a block through the filter holds for
// the windows the service shows, and the handler sees them open.
TEST_F(SampleWindowsTest, TheHandlerAndTheFilterAreTheServiceItself) {
  auto filter = binder().GetInstance<WS::IWindowFilter>();
  auto handler = binder().GetInstance<WS::IWindowHandler>();
  filter->BlockWindows({WS::WindowTypeOf<SimplePopup>()});
  Open(WS::WindowTypeOf<SimplePopup>());
  EXPECT_TRUE(log->Contains("Window Game.Core.Public.UI.SimplePopup is blocked!"));
  filter->UnblockWindows({WS::WindowTypeOf<SimplePopup>()});
  Open(WS::WindowTypeOf<SimplePopup>());
  EXPECT_TRUE(handler->IsWindowOpen(WS::WindowTypeOf<SimplePopup>()));
}

}  // namespace
