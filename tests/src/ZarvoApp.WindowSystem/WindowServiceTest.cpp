// The window service against stand-in windows (a fixed 0.15 s show and hide) and a container
// that records its shading, with templates from tests/fixtures/WindowSystem/Windows.
#include "ZarvoApp.WindowSystem/Impl/WindowService.h"

#include "engine/core/Application.h"
#include "engine/core/ClassName.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZarvoApp::WindowSystem;
using namespace ZarvoApp::WindowSystem::Api;
using Impl::WindowService;

// Settle runs 0.5 s, which covers a 0.15 s hide plus the 0.15 s show of the next window, 0.3 s
// together. Tests that close one window and expect the next after a single Settle rely on that
// margin, so raise both values together.
constexpr float kAnim = 0.15f;

// The service reaches a window only through IWindow, while the engine needs a component it can
// copy from a template, so the fake is both. Show and Hide return at once and report their end
// through a routine, which gives the tests a stretch of time in which an animation is still
// running.
class FakeWindowBase : public engine::Component, public IWindow {
 public:
  // Popup is only the default. RegisterFake exposes the member as the field "layer", so template
  // data can put a type on another layer, as the refusal test needs for FullWindow to be open next
  // to PopupA.
  WindowLayers layer = WindowLayers::Popup;
  // Counts per instance, so a fresh copy starts at 0 again. The ForceQueued test reads 1 here to
  // tell a new copy from the old window shown a second time.
  int shows = 0;

  bool IsClosable() const override { return true; }
  engine::RectTransform* Rect() override { return nullptr; }
  WindowLayers WindowLayer() const override { return layer; }
  std::shared_ptr<WindowOptions> Options() const override { return _options; }
  void SetOptions(std::shared_ptr<WindowOptions> o) override { _options = std::move(o); }
  bool AllowDuplicateInQueue() const override { return true; }
  void Show(AnimationTypes, std::function<void()> onShown) override {
    ++shows;
    StartRoutine(After(std::move(onShown)));
  }
  void Hide(AnimationTypes, std::function<void()> onHidden) override { StartRoutine(After(std::move(onHidden))); }
  void Release() override { engine::Object::Destroy(gameObject()); }
  // Built from the full class name, such as "Tests.WindowSystem.PopupA". The type's Name() yields
  // the short "PopupA", which is why some expected log lines carry the prefix and others do not.
  WindowType GetWindowType() const override { return WindowType(std::string(TypeName())); }

 private:
  // The callback is taken by value because the coroutine frame must own it: the caller has
  // returned long before the wait ends, and a reference parameter would dangle by then.
  static engine::Routine After(std::function<void()> done) {
    co_await engine::WaitForSeconds{kAnim};
    // Calling an empty std::function throws, so a show or hide without a callback just ends here.
    if (done) done();
  }
  std::shared_ptr<WindowOptions> _options;
};

// The name is turned into a string and joined to the prefix, so PopupA becomes
// "Tests.WindowSystem.PopupA". Each fake has to be a type of its own, since the service tells
// windows apart by type and refuses one that is already open.
#define FAKE_WINDOW(NAME)                              \
  struct NAME final : FakeWindowBase {                 \
    ENGINE_CLASS_NAME("Tests.WindowSystem." #NAME)     \
  };
FAKE_WINDOW(PopupA)
FAKE_WINDOW(PopupB)
FAKE_WINDOW(PopupC)
FAKE_WINDOW(PopupD)
FAKE_WINDOW(FullWindow)
#undef FAKE_WINDOW

template <class T>
void RegisterFake() {
  // The pointer to the base class member serves every fake, so one template covers them all.
  // Without the registration a template could not name the component or set its layer.
  engine::TypeRegistry::Component<T>().Field("layer", &FakeWindowBase::layer);
}

// The two counters record every call, and the flag keeps only the last one. Tests use the counters
// to prove that no shading change happened between two windows, which the flag alone would not
// show.
class FakeContainer final : public engine::Component, public IWindowContainer {
 public:
  WindowLayers layer = WindowLayers::Popup;
  bool interactable = false;
  int shadeIns = 0;
  int shadeOuts = 0;
  bool shaded = false;

  WindowLayers WindowLayer() const override { return layer; }
  engine::Transform* Root() override { return transform(); }
  bool Interactable() const override { return interactable; }
  void SetInteractable(bool v) override { interactable = v; }
  void ShadeIn() override {
    ++shadeIns;
    shaded = true;
  }
  void ShadeOut() override {
    ++shadeOuts;
    shaded = false;
  }
};

// Every call makes a new request. The service holds on to queued requests and their QueueType
// reads None while they wait, so a request shared between two opens would not keep the mode it was
// made with.
std::shared_ptr<OpenWindowRequest> Request(const WindowType& type, QueueTypes queue) {
  return std::make_shared<OpenWindowRequest>(type, queue);
}

class WindowServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The types are registered before any template is loaded, because loading has to find each
    // component by its class name.
    RegisterFake<PopupA>();
    RegisterFake<PopupB>();
    RegisterFake<PopupC>();
    RegisterFake<PopupD>();
    RegisterFake<FullWindow>();
    // The resources path is global to the process, so the old one is kept and put back in
    // TearDown. Otherwise later tests in the same binary would look for their resources in these
    // fixtures.
    _oldResources = engine::Application::resourcesPath();
    engine::Application::SetResourcesPath(std::string(SNACKORA_TEST_FIXTURES) + "/WindowSystem");
    rt = std::make_unique<engine::Runtime>();
    rt->CreateScene("Test");
    popups = engine::GameObject::Create("Popups")->AddComponent<FakeContainer>();
    windows = engine::GameObject::Create("Windows")->AddComponent<FakeContainer>();
    // The layer must be set before the container is registered. With the default Popup it would
    // clash with the first container and be refused, as ContainersOnePerLayer shows.
    windows->layer = WindowLayers::Window;
    service = std::make_shared<WindowService>();
    service->RegisterWindowContainer(popups);
    service->RegisterWindowContainer(windows);
  }
  void TearDown() override {
    // The service goes before the runtime, because it holds plain pointers to containers and
    // windows that live in the runtime's scene.
    service.reset();
    rt.reset();
    engine::Application::SetResourcesPath(_oldResources);
  }

  void Open(const WindowType& t, QueueTypes q = QueueTypes::None) { service->OpenWindow(Request(t, q)); }
  /// Lets every running animation end.
  void Settle() { rt->RunSeconds(0.5); }
  /// The open window of the layer, as its component.
  FakeWindowBase* OpenOn(WindowLayers layer) { return dynamic_cast<FakeWindowBase*>(service->GetOpenWindow(layer)); }
  // Gives a string even for an empty layer, so a failed comparison prints what was open and no
  // check has to follow a null pointer.
  std::string OpenTypeOn(WindowLayers layer) {
    IWindow* w = service->GetOpenWindow(layer);
    return w ? std::string(w->GetWindowType().Name()) : "(none)";
  }

  const WindowType A = WindowTypeOf<PopupA>(), B = WindowTypeOf<PopupB>(), C = WindowTypeOf<PopupC>(),
                   D = WindowTypeOf<PopupD>(), W = WindowTypeOf<FullWindow>();
  std::unique_ptr<engine::Runtime> rt;
  std::shared_ptr<WindowService> service;
  FakeContainer* popups = nullptr;
  FakeContainer* windows = nullptr;
  // Built with the fixture, so it already listens during SetUp and still does during TearDown.
  // Tests that count or index lines call Clear first to leave out earlier ones.
  engine::ScopedLogCapture log;

 private:
  std::string _oldResources;
};

// Every mode shows at once on a free layer, and the shading goes down once that window closes.
TEST_F(WindowServiceTest, EveryQueueModeShowsAtOnceOnAFreeLayer) {
  for (QueueTypes q : {QueueTypes::None, QueueTypes::Queued, QueueTypes::Force, QueueTypes::ForceQueued}) {
    SCOPED_TRACE(static_cast<int>(q));
    // All four modes run against the same container and its counter is not reset, so each round
    // compares with its own starting value.
    int outsBefore = popups->shadeOuts;
    Open(A, q);
    EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupA");
    EXPECT_TRUE(popups->shaded);
    EXPECT_TRUE(popups->interactable);
    EXPECT_TRUE(service->renderer().IsBusy());
    Settle();
    EXPECT_FALSE(service->renderer().IsBusy());
    service->CloseWindow(WindowLayers::Popup);
    EXPECT_FALSE(popups->interactable) << "a close makes the container non-interactable at once";
    Settle();
    EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "(none)");
    EXPECT_EQ(popups->shadeOuts, outsBefore + 1);
    EXPECT_FALSE(popups->shaded);
    EXPECT_TRUE(service->queue().Queued(WindowLayers::Popup).empty());
  }
  // One line per mode, four rounds in all. A higher count would mean that some mode opened, closed
  // or drained the queue twice.
  EXPECT_EQ(log->Count("Opening window PopupA (layer Popup)..."), 4);
  EXPECT_EQ(log->Count("Window PopupA closed (layer Popup)"), 4);
  EXPECT_EQ(log->Count("No windows queued for layer Popup"), 4);
}

// A window counts as open from its show on, but OnWindowOpen waits for the end of the show
// animation; OnWindowClosed comes once the window is unregistered and released.
TEST_F(WindowServiceTest, ObserversHearTheEndOfTheShowAndTheClose) {
  std::vector<std::string> opened, closed;
  // Starts as true so that the later false proves two things: the observer ran, and the window was
  // already unregistered when it did.
  bool openAtClose = true;
  // The observers capture locals by reference, so they are removed by their ids further down.
  // Opening and closing B afterwards must leave both lists at one entry.
  int openId = service->AddOnWindowOpen([&](IWindow* w) { opened.emplace_back(w->GetWindowType().Name()); });
  int closedId = service->AddOnWindowClosed([&](IWindow* w) {
    closed.emplace_back(w->GetWindowType().Name());
    openAtClose = service->IsWindowOpen(w->GetWindowType());
  });
  Open(A);
  EXPECT_TRUE(service->IsWindowOpen(A));
  EXPECT_TRUE(opened.empty()) << "the show animation is still running";
  Settle();
  EXPECT_EQ(opened, std::vector<std::string>{"PopupA"});
  service->CloseWindow(WindowLayers::Popup);
  EXPECT_TRUE(closed.empty()) << "the hide animation is still running";
  Settle();
  EXPECT_EQ(closed, std::vector<std::string>{"PopupA"});
  EXPECT_FALSE(openAtClose);

  service->RemoveOnWindowOpen(openId);
  service->RemoveOnWindowClosed(closedId);
  Open(B);
  Settle();
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(closed.size(), 1u);
}

TEST_F(WindowServiceTest, NoneOnABusyLayerIsDroppedWithoutALogLine) {
  Open(A);
  Settle();
  // Clears the lines from opening A, so the single line expected below can only come from the
  // attempt with B.
  log->Clear();
  Open(B, QueueTypes::None);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupA");
  ASSERT_EQ(log->lines.size(), 1u) << log->Dump();
  EXPECT_EQ(log->lines[0].text, "Window Tests.WindowSystem.PopupB is cached.") << "only the template lookup speaks";
  // Freeing the layer is the real check. Had the request been queued quietly, B would open within
  // this Settle.
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "(none)") << "the dropped request must not come back";
}

// Positions are counted from 0 and the length includes the new request, so B gives position 0,
// length 1 and C position 1, length 2. From A to C the shading goes up once and comes down only
// after the last close.
TEST_F(WindowServiceTest, QueuedWaitsItsTurnAndTheShadingStaysUpBetweenWindows) {
  Open(A);
  Settle();
  Open(B, QueueTypes::Queued);
  Open(C, QueueTypes::Queued);
  EXPECT_TRUE(log->Contains("Registering window PopupB (layer: Popup) in queue at position 0, queue length: 1"));
  EXPECT_TRUE(log->Contains("Registering window PopupC (layer: Popup) in queue at position 1, queue length: 2"));
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupA") << "a queued request does not interrupt";
  // The requests were made with Queued but wait as None, so opening one later is an ordinary open
  // on a free layer.
  for (auto q : service->queue().Queued(WindowLayers::Popup)) EXPECT_EQ(q->QueueType, QueueTypes::None);

  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupB");
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupC");
  EXPECT_EQ(popups->shadeOuts, 0) << "the shading stays up while windows follow each other";
  EXPECT_TRUE(popups->shaded);
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(popups->shadeOuts, 1);
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "(none)");
}

TEST_F(WindowServiceTest, ForceDropsTheQueueAndReplacesTheOpenWindow) {
  Open(A);
  Settle();
  Open(B, QueueTypes::Queued);
  Open(C, QueueTypes::Queued);
  Open(D, QueueTypes::Force);
  // Checked before any time passes: A is still hiding, B and C are already gone, and D waits
  // alone. The assertion stops the test here, since front() needs an element.
  ASSERT_EQ(service->queue().Queued(WindowLayers::Popup).size(), 1u);
  EXPECT_EQ(service->queue().Queued(WindowLayers::Popup).front()->Type, D);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupD");
  EXPECT_TRUE(log->Contains("Window PopupA closed (layer Popup)"));
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "(none)") << "the queued B and C were dropped";
  EXPECT_EQ(log->Count("Opening window PopupB (layer Popup)..."), 0);
  // A single shade-out belongs to the final close of D, so replacing A with D did not lower the
  // shading.
  EXPECT_EQ(popups->shadeOuts, 1);
}

TEST_F(WindowServiceTest, ForceQueuedBringsAFreshCopyOfTheInterruptedWindowBack) {
  Open(A);
  Settle();
  FakeWindowBase* first = OpenOn(WindowLayers::Popup);
  // A Ref turns false once its object is destroyed, while the plain pointer above must not be used
  // after the Settle below.
  engine::Ref<engine::GameObject> firstObject = first->gameObject();
  Open(B, QueueTypes::ForceQueued);
  // The interrupted A is put back at the front first and B is then put in front of it, both at
  // position 0. The queue therefore reads B, A, which brings A back once B closes.
  EXPECT_TRUE(log->Contains("Registering window PopupA (layer: Popup) in queue at position 0, queue length: 1"));
  EXPECT_TRUE(log->Contains("Registering window PopupB (layer: Popup) in queue at position 0, queue length: 2"));
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupB");
  EXPECT_FALSE(firstObject) << "the interrupted window was released";
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupA");
  EXPECT_EQ(OpenOn(WindowLayers::Popup)->shows, 1) << "a new copy, shown once";
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "(none)") << "the interrupted request comes back once, not forever";
  EXPECT_EQ(popups->shadeOuts, 1);
}

TEST_F(WindowServiceTest, RefusalsChangeNothing) {
  Open(A);
  // Opened while A is still being shown: the layers are independent, so neither request waits for
  // the other.
  Open(W);
  Settle();
  EXPECT_EQ(service->GetOpenWindowsCount(WindowLayers::All), 2);
  EXPECT_EQ(service->GetOpenWindowsCount(WindowLayers::Popup), 1);

  // These three modes must all refuse a type that is already open. One log line each makes three,
  // and Force and ForceQueued must neither close the open A nor leave a request behind.
  for (QueueTypes q : {QueueTypes::None, QueueTypes::Force, QueueTypes::ForceQueued}) Open(A, q);
  EXPECT_EQ(log->Count("Window Tests.WindowSystem.PopupA is already open!"), 3);
  EXPECT_TRUE(service->queue().Queued(WindowLayers::Popup).empty());

  // All is valid for counting but not for closing: the call logs an error and both windows stay
  // open.
  service->CloseWindow(WindowLayers::All);
  Settle();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Closing all windows not supported!"));
  EXPECT_TRUE(log->Contains("No windows queued for layer All"));
  EXPECT_EQ(service->GetOpenWindowsCount(WindowLayers::All), 2);

  EXPECT_EQ(service->GetOpenWindow(WindowLayers::None), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot get window for layer None."));

  Open(WindowType("Tests.WindowSystem.Missing"));
  EXPECT_TRUE(log->Contains("Can't load window. Tests.WindowSystem.Missing prefab not found!"));
  EXPECT_TRUE(log->Contains("Couldn't load window asset for Tests.WindowSystem.Missing!"));

  // B is listed twice to show that duplicates do no harm, and C is blocked and released again to
  // show that unblocking touches only the types it names.
  service->BlockWindows({B, B, C});
  service->UnblockWindows({C});
  // A is still open, so an unblocked B would wait in the queue. An empty queue proves the block is
  // checked before queueing.
  Open(B, QueueTypes::Queued);
  EXPECT_TRUE(log->Contains("Window Tests.WindowSystem.PopupB is blocked from showing\nCall "
                            "BlockWindowSignal.Dispatch(null, false) to unblock all windows"));
  EXPECT_TRUE(log->Contains("Window Tests.WindowSystem.PopupB is blocked!"));
  EXPECT_TRUE(service->queue().Queued(WindowLayers::Popup).empty()) << "a blocked request is not queued";
  EXPECT_FALSE(service->IsWindowBlocked(C));
}

TEST_F(WindowServiceTest, ContainersOnePerLayer) {
  auto* second = engine::GameObject::Create("Second")->AddComponent<FakeContainer>();
  service->RegisterWindowContainer(second);
  EXPECT_TRUE(log->Contains("Window container is exist with layer Popup"));
  Open(A);
  EXPECT_EQ(popups->shadeIns, 1) << "the first container keeps serving";
  EXPECT_EQ(second->shadeIns, 0);
  Settle();
  // Unregistering has to compare the container itself and not only its layer, or removing the
  // refused one would take the working container away from the layer.
  service->UnregisterWindowContainer(second);  // the refused one goes away
  EXPECT_EQ(service->container(WindowLayers::Popup), popups) << "it takes nothing with it";
  EXPECT_FALSE(log->Contains("Window container does not exist with layer Popup"));

  service->UnregisterWindowContainer(popups);
  // The second call is intended: the first removes the container without complaint, and this one
  // finds the layer empty and logs it.
  service->UnregisterWindowContainer(popups);
  EXPECT_TRUE(log->Contains("Window container does not exist with layer Popup"));
  // A has to go first, otherwise B could be turned away because the layer is busy, and the missing
  // container would never be reached.
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  Open(B);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot get window container for layer Popup"));
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "(none)");
}

// A queued request blocked meanwhile is skipped: the next one opens, and with none left the
// shading (and its input blocker) goes down instead of staying up over an empty layer.
TEST_F(WindowServiceTest, QueuedRequestsBlockedMeanwhileGiveWayToTheNext) {
  Open(A);
  Settle();
  Open(B, QueueTypes::Queued);
  Open(C, QueueTypes::Queued);
  Open(D, QueueTypes::Queued);
  // Blocking does not clear the queue. B and D stay in it and are turned away only when their turn
  // comes, so closing A passes over B and opens C.
  service->BlockWindows({B, D});
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_TRUE(log->Contains("Window Tests.WindowSystem.PopupB is blocked!"));
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupC");
  EXPECT_EQ(popups->shadeOuts, 0);

  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_TRUE(log->Contains("Window Tests.WindowSystem.PopupD is blocked!"));
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "(none)");
  EXPECT_TRUE(service->queue().Queued(WindowLayers::Popup).empty());
  EXPECT_EQ(popups->shadeOuts, 1);
  EXPECT_FALSE(popups->shaded);
  // Only the second close empties the queue. Skipping B must not report an empty queue while C
  // still waits.
  EXPECT_EQ(log->Count("No windows queued for layer Popup"), 1);
}

TEST_F(WindowServiceTest, ASecondCloseDuringTheHideDoesNotAdvanceTheQueueTwice) {
  Open(A);
  Settle();
  Open(B, QueueTypes::Queued);
  Open(C, QueueTypes::Queued);
  service->CloseWindow(WindowLayers::Popup);
  // No time passes between the two calls, so this one falls into A's hide. If it counted as a
  // close of its own, B would be passed over and C would be open with nothing waiting.
  service->CloseWindow(WindowLayers::Popup);
  Settle();
  EXPECT_EQ(log->Count("Window PopupA closed (layer Popup)"), 1);
  EXPECT_EQ(OpenTypeOn(WindowLayers::Popup), "PopupB");
  EXPECT_EQ(service->queue().Queued(WindowLayers::Popup).size(), 1u) << "C still waits";
}

TEST_F(WindowServiceTest, CachingWaitsAfterEachTypeAndRetriesMissingTemplates) {
  // Routines need a component to run on, and this one has no other purpose.
  struct Runner final : engine::Component {};
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  bool done = false;
  // The coroutine reaches the captures through the lambda object, so the lambda and the flag must
  // outlive it. The loop below ensures that by ticking until the flag is set.
  auto cache = [&](std::vector<WindowType> types) -> engine::Routine {
    co_await service->CacheWindows(std::move(types));
    done = true;
  };
  double start = engine::Time::timeAsDouble();
  runner->StartRoutine(cache({A, W}));
  while (!done) rt->Tick();
  // Two types at 0.1 s each make 0.2 s, with the wait after the last one included. The small
  // tolerance absorbs rounding in the summed frame times.
  EXPECT_GE(engine::Time::timeAsDouble() - start, 0.2 - 1e-6);
  EXPECT_TRUE(log->Contains("Window Tests.WindowSystem.PopupA is cached."));
  EXPECT_TRUE(log->Contains("Window Tests.WindowSystem.FullWindow is cached."));

  log->Clear();
  Open(A);
  EXPECT_FALSE(log->Contains("Window Tests.WindowSystem.PopupA is cached.")) << "cached once";

  IWindow* asset = nullptr;
  Impl::ResourcesWindowLoader loader("Windows/");
  EXPECT_FALSE(loader.TryLoadWindow(WindowType("Tests.WindowSystem.Missing"), asset));
  // The same lookup runs twice on purpose: two log lines prove that a failure is not remembered,
  // so a template that appears later can still be found.
  EXPECT_FALSE(loader.TryLoadWindow(WindowType("Tests.WindowSystem.Missing"), asset));
  EXPECT_EQ(log->Count("Can't load window. Tests.WindowSystem.Missing prefab not found!"), 2);
  EXPECT_EQ(asset, nullptr);
}

}  // namespace
