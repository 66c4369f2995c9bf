/*
 * Feeds raw finger positions to an InputManager and compares the events it raises with the
 * expected list. Fingers are fed first and a tick follows, because the manager sees them only when
 * a frame runs. Listeners write into one shared record, which the tests read and sometimes clear
 * between steps. The last test stands apart: it uses its own runtime, without the event system
 * that the fixture creates.
 */
#include "CameraRigFixture.h"

#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace camera_test {
namespace {

// Begin, hold and end share one list so that their order can be compared. Pinches and cheat panel
// calls are kept apart so they do not disturb it.
struct Recorded {
  std::vector<std::string> events;
  std::vector<float> pinches;
  int cheatPanel = 0;
};

struct InputManagerTest : RigFixture {
  Recorded rec;
  engine::GameObject* go = nullptr;
  InputManager* manager = nullptr;

  // The base constructor has already created the event system. Without one the manager would
  // disable itself as it wakes, and no listener would fire.
  InputManagerTest() {
    go = engine::GameObject::Create("Input");
    manager = go->AddComponent<InputManager>();
    manager->OnSingleTouchBegin.AddListener([this](Vector3) { rec.events.push_back("begin"); });
    manager->OnSingleTouchHold.AddListener([this](Vector3) { rec.events.push_back("hold"); });
    manager->OnSingleTouchEnded.AddListener([this](Vector3) { rec.events.push_back("end"); });
    manager->OnPanZoom.AddListener([this](float a) { rec.pinches.push_back(a); });
    manager->OnCheatPanelCalled.AddListener([this] { ++rec.cheatPanel; });
    rt.Tick();  // game time 0 stands for "no touch began", so touches start a frame later
  }
  // Runs frames without feeding anything, so fingers that are down rest where they are.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick();
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(rec.events.begin(), rec.events.end(), e)); }
};

// Each of the 30 moving frames raises one hold and the frame of the touch itself raises none. Half
// a second is past the 0.3 s tap limit, so the release raises no end.
TEST_F(InputManagerTest, ADragHeldLongerThanATapRaisesBeginAndHoldButNoEnd) {
  Input::FeedFingerDown(1, {100, 100});
  rt.Tick();
  for (int i = 1; i <= 30; ++i) {  // half a second of movement
    Input::FeedFingerMove(1, {100.0f + i * 5.0f, 100});
    rt.Tick();
  }
  // The last move also ended at 100 + 30 * 5 = 250, so the release adds no movement.
  Input::FeedFingerUp(1, {250, 100});
  Frames(2);
  EXPECT_EQ(Count("begin"), 1);
  EXPECT_EQ(Count("hold"), 30);
  EXPECT_EQ(Count("end"), 0);
}

TEST_F(InputManagerTest, ATapRaisesBeginThenHoldsThenEnd) {
  Input::FeedFingerDown(1, {100, 100});
  rt.Tick();
  Input::FeedFingerMove(1, {104, 100});
  rt.Tick();
  Frames(10);  // resting, well within 0.3 s
  Input::FeedFingerUp(1, {104, 100});
  Frames(2);
  // A single hold, from the one frame that moved: the ten resting frames add none.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "hold", "end"}));

  // A click that lasts no frame at all is a tap too.
  rec.events.clear();
  // Both changes are fed before one tick, so the manager never sees a frame with the finger
  // resting on the screen, yet it must still report the begin.
  Input::FeedFingerDown(2, {10, 10});
  Input::FeedFingerUp(2, {10, 10});
  Frames(3);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(InputManagerTest, ATouchOfExactlyTheTapLimitIsATapWhereverInTheRunItHappens) {
  // 18 frames at 60 fps is 0.3 s: a tap, whatever the game time it starts at; 19 frames is not.
  for (int frames : {18, 19}) {
    // The clock runs on between rounds, so the same touch length is measured from 40 different
    // start times. Rounding in the subtraction of two times could otherwise tip a touch of exactly
    // 0.3 s over the limit at some of them.
    for (int start = 0; start < 40; ++start) {
      rec.events.clear();
      Frames(start % 7);  // move the start along the clock
      Input::FeedFingerDown(1, {100, 100});
      rt.Tick();
      // One tick has already run with the finger down. For 18 frames, 17 more follow, and the tick
      // that sees the release comes 18 frames after the one that saw the touch.
      Frames(frames - 1);
      Input::FeedFingerUp(1, {100, 100});
      Frames(2);
      std::vector<std::string> expected{"begin"};
      if (frames == 18) expected.push_back("end");
      ASSERT_EQ(rec.events, expected) << frames << " frames, start " << start;
    }
  }
}

TEST_F(InputManagerTest, ASecondFingerEndsSingleTouchEventsUntilAllFingersAreLifted) {
  Input::FeedFingerDown(1, {100, 100});
  rt.Tick();
  Input::FeedFingerMove(1, {110, 100});
  rt.Tick();
  ASSERT_EQ(rec.events, (std::vector<std::string>{"begin", "hold"}));

  // From here the list must not grow until all fingers are up: no hold while two are down, none
  // from the finger left behind, and no end when it lifts.
  Input::FeedFingerDown(2, {400, 100});
  rt.Tick();
  for (int i = 0; i < 5; ++i) {
    Input::FeedFingerMove(1, {120.0f + i, 100});
    rt.Tick();
  }
  Input::FeedFingerUp(2, {400, 100});
  rt.Tick();
  for (int i = 0; i < 5; ++i) {  // only the first finger is left, still moving
    Input::FeedFingerMove(1, {130.0f + i, 100});
    rt.Tick();
  }
  Input::FeedFingerUp(1, {135, 100});
  Frames(2);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "hold"}));

  // With the screen empty again, a new finger counts as a fresh single touch.
  Input::FeedFingerDown(3, {50, 50});
  Frames(1);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "hold", "begin"}));
}

TEST_F(InputManagerTest, APinchRaisesTheDistanceChangeOnlyWhenBothFingersMove) {
  Input::FeedFingerDown(1, {500, 300});
  Input::FeedFingerDown(2, {700, 300});
  rt.Tick();
  // The gap grows from 200 to 220 px unreported. The next pinch still gives 20 and not 40, so each
  // change is measured from the previous frame and not from the last reported gap.
  Input::FeedFingerMove(2, {720, 300});  // the first finger rests: no pinch this frame
  rt.Tick();
  EXPECT_TRUE(rec.pinches.empty());
  Input::FeedFingerMove(1, {490, 300});
  Input::FeedFingerMove(2, {730, 300});  // 220 -> 240 px apart
  rt.Tick();
  Input::FeedFingerMove(1, {500, 300});
  Input::FeedFingerMove(2, {720, 300});  // and back to 220
  rt.Tick();
  ASSERT_EQ(rec.pinches.size(), 2u);
  EXPECT_FLOAT_EQ(rec.pinches[0], 20.0f * InputManager::PINCH_FACTOR);
  EXPECT_FLOAT_EQ(rec.pinches[1], -20.0f * InputManager::PINCH_FACTOR);
  // Two fingers landing in the same frame never count as a single touch, so there is not even a
  // begin.
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(InputManagerTest, ThreeFingersHeldCallTheCheatPanelEveryTwoSecondsInDevelopmentBuildsOnly) {
  // The two frames after the lift let the manager see an empty screen before the next hold.
  auto holdThree = [&](double seconds) {
    for (int f = 1; f <= 3; ++f) Input::FeedFingerDown(f, {100.0f * f, 100});
    rt.RunSeconds(seconds);
    for (int f = 1; f <= 3; ++f) Input::FeedFingerUp(f, {100.0f * f, 100});
    Frames(2);
  };
  holdThree(4.5);
  EXPECT_EQ(rec.cheatPanel, 0);

  engine::Application::SetDevelopmentBuild(true);
  // 4.5 s contains two full periods, at 2 s and 4 s. If the remaining 0.5 s carried over, the 1.9
  // s hold that follows would reach 2.4 s and call the panel a third time.
  holdThree(4.5);
  EXPECT_EQ(rec.cheatPanel, 2);
  holdThree(1.9);  // the timer starts again with each hold
  EXPECT_EQ(rec.cheatPanel, 2);
}

TEST_F(InputManagerTest, TouchesOverTheUiRaiseNoSingleTouchEvents) {
  // A 200x200 button area at the bottom left of the screen, on the layer "UI".
  engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>();
  canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
  engine::RectTransform* button = engine::RectTransform::Create("Button", canvas);
  button->set_anchorMin({0, 0});
  button->set_anchorMax({0, 0});
  button->set_sizeDelta({200, 200});
  button->set_anchoredPosition({100, 100});
  button->gameObject()->AddComponent<engine::Image>();
  button->gameObject()->set_layer(engine::LayerMask::NameToLayer("UI"));
  rt.Tick();

  Input::FeedFingerDown(1, {100, 100});
  rt.Tick();
  EXPECT_TRUE(manager->IsPointerOverUiObject());
  Input::FeedFingerMove(1, {150, 150});
  rt.Tick();
  EXPECT_TRUE(rec.events.empty());
  // Released away from the UI: with no begin recorded, the release counts as a tap.
  Input::FeedFingerMove(1, {700, 400});
  // The finger is now off the button, so a hold gets through although the begin was held back: the
  // UI check follows where the finger is, not where it landed.
  rt.Tick();
  Input::FeedFingerUp(1, {700, 400});
  Frames(2);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"hold", "end"}));
}

// A plain TEST, because the fixture would add the event system that has to be absent here.
TEST(InputManagerWithoutEventSystem, LogsHowToAddOneAndStaysDisabled) {
  engine::Runtime rt;
  // Capture must start before AddComponent, since the error is logged while the component wakes.
  engine::ScopedLogCapture log;
  auto* manager = engine::GameObject::Create("Input")->AddComponent<InputManager>();
  EXPECT_FALSE(manager->enabled());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "InputManager.Awake: the scene has no UI event system, so touches cannot be told apart from UI "
                            "clicks; add an object with an EventSystem component to the scene. Touch input is disabled."))
      << log->Dump();
}

}  // namespace
}  // namespace camera_test
