/*
 * Checks how raw events become touches, key states and mouse states, and how timed scripts are
 * parsed and played back as such input. Most fixture tests follow one pattern: queue events
 * through Input's Feed functions or PlatformEvents, tick the Runtime, then read Input's getters
 * for that frame. The parser tests need no Runtime, since ParseInputScript only turns text into
 * actions in time order plus errors that name their line. ScriptedInput takes those actions and
 * plays them as the Runtime ticks, so the results are read through the same getters. Input and
 * ScriptedInput are reached through static functions, so the fixture attaches its own Runtime
 * before a test and stops the script after it.
 */
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/PlatformEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// The screen size matches the 1280x720 given to the parser in the playback tests, so script points
// and played touches share one coordinate space. TearDown stops the player while the Runtime is
// still alive, because members are destroyed after it.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    Input::Attach(rt);
  }
  void TearDown() override { ScriptedInput::Stop(); }
  Runtime rt;
};

TEST_F(InputTest, FingerPhasesFollowTheQueuedEvents) {
  Input::FeedFingerDown(1, {100, 100});
  rt.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // A finger also moves the mouse position, so code that reads only the mouse follows the touch.
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));

  Input::FeedFingerMove(1, {130, 90});
  rt.Tick();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the step since the last frame: (130 - 100, 90 - 100).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));

  // A frame without events keeps the finger down and clears its delta; the last movement must not
  // be reported twice.
  rt.Tick();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  Input::FeedFingerUp(1, {130, 90});
  rt.Tick();
  // A lifted finger is still listed for one frame, so that callers can see Ended, and is gone on
  // the next tick.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  rt.Tick();
  EXPECT_EQ(Input::touchCount(), 0);
}

// If both events took effect in the same tick, the press would be over before anything could look
// at it. The release is held back one frame, for fingers, keys and mouse buttons alike.
TEST_F(InputTest, AClickWithinOneFrameIsSeenAsBeganThenEnded) {
  Input::FeedFingerDown(0, {10, 10});
  Input::FeedFingerUp(0, {10, 10});
  Input::FeedKey(KeyCode::Space, true);
  Input::FeedKey(KeyCode::Space, false);
  Input::FeedMouseButton(0, true);
  Input::FeedMouseButton(0, false);
  rt.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Nothing new was fed: the releases seen here are those queued before the first tick.
  rt.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  rt.Tick();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
  // Only names that KeyName itself gives can make the round trip. The other spellings accepted
  // below, "space" and "7", map to the same keys but come back as "Space" and "Alpha7".
  for (const char* name : {"Space", "A", "Z", "Alpha0", "Alpha9", "F1", "F12", "LeftArrow", "Escape", "Return"})
    EXPECT_EQ(KeyName(KeyFromName(name)), name) << name;
  EXPECT_EQ(KeyFromName("space"), KeyCode::Space);
  EXPECT_EQ(KeyFromName("7"), KeyCode::Alpha7);
  // F12 is the last function key known; a name beyond it gives None, just as an unknown word does.
  EXPECT_EQ(KeyFromName("F13"), KeyCode::None);
  EXPECT_EQ(KeyFromName("Banana"), KeyCode::None);
}

TEST_F(InputTest, TheMouseIsOneFingerAndTheWheelPinchesTwoVirtualFingers) {
  using T = PlatformEvent::Type;
  // Plays one frame as the platform would: push, tick, then EndFrame. The queue keeps its events
  // until EndFrame, so without that call the next tick would find them there again.
  auto frame = [&](std::initializer_list<PlatformEvent> events) {
    for (auto& e : events) PlatformEvents::Push(e);
    rt.Tick();
    PlatformEvents::EndFrame();
  };
  auto mouse = [](T type, Vector2 p) {
    PlatformEvent e;
    e.type = type;
    e.position = p;
    return e;
  };
  frame({mouse(T::PointerDown, {100, 100})});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  frame({mouse(T::PointerMove, {150, 100})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  frame({mouse(T::PointerUp, {150, 100})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  frame({mouse(T::PointerMove, {300, 200})});  // hovering is no touch
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 200, 0));

  // Two notches at the centre of the screen. The scroll delta is reported as it came, and the same
  // event also starts a pinch for code that only knows touches.
  PlatformEvent wheel = mouse(T::Wheel, {640, 360});
  wheel.delta = {0, 2};
  frame({wheel});
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // No new event is needed: the first frame put the two fingers down, and this one spreads them by
  // the distance of the notches.
  frame({});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // Both notches count towards one gesture: the start distance plus twice the distance of a notch.
  EXPECT_FLOAT_EQ(Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position),
                  PlatformInput::PINCH_START_DISTANCE + 2 * PlatformInput::WHEEL_NOTCH_DISTANCE);
  rt.RunSeconds(0.5);  // the gesture rests: the virtual fingers lift
  EXPECT_EQ(Input::touchCount(), 0);

  PlatformEvent key;
  key.type = T::KeyDown;
  key.key = Key::F5;
  frame({key});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
}

// ---- the script parser ---------------------------------------------------------------------------

TEST(InputScriptParser, ReadsEveryActionInTimeOrder) {
  auto r = ParseInputScript(
      "# a session\n"
      "\n"
      "2.0 drag 100 360 1100 360 1.5   # pan\n"
      "0.5 tap 640 360\n"
      "3   pinch -150 0.5\n"
      "3   pinch 80 0.25 200 300\n"
      "4   hold 3 2.5\n"
      "5   key Space 0.1\n"
      "5.5 tap 0 720 0.2\n",
      {1280, 720});
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ASSERT_EQ(r.actions.size(), 7u);
  EXPECT_EQ(r.actions[0].kind, ScriptAction::Kind::Tap);
  // Comment and blank lines count towards the line number: the tap is the first action in time but
  // stands on the fourth line of the text.
  EXPECT_EQ(r.actions[0].line, 4);
  const ScriptAction& drag = r.actions[1];
  EXPECT_EQ(drag.kind, ScriptAction::Kind::Drag);
  EXPECT_EQ(drag.from, Vector2(100, 360));
  EXPECT_EQ(drag.to, Vector2(1100, 360));
  EXPECT_DOUBLE_EQ(drag.duration, 1.5);
  // Two pinches share the time 3. They keep the order they have in the text, so the one with the
  // default centre comes first.
  EXPECT_EQ(r.actions[2].amount, -150.0f);
  EXPECT_EQ(r.actions[2].from, Vector2(640, 360));  // the screen centre by default
  EXPECT_EQ(r.actions[3].from, Vector2(200, 300));
  EXPECT_EQ(r.actions[4].fingers, 3);
  EXPECT_EQ(r.actions[5].key, KeyCode::Space);
  // This tap is at (0, 720) on a 1280x720 screen, so points on the very edge are accepted.
  EXPECT_DOUBLE_EQ(r.actions[6].duration, 0.2);
}

TEST(InputScriptParser, NamesTheLineAndTheFaultOfEachMalformedLine) {
  // Each line has one fault and expects the full message. For the pinches that leave the screen,
  // the width is the amount plus the 200 px the fingers start with: 1200 + 200 = 1400, which
  // reaches 700 px to each side of x 640. Three held fingers are 120 px wide, so around x 30 they
  // would reach x -30.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"1 swipe 1 2", "line 1: unknown action 'swipe' (tap, drag, pinch, hold or key)"},
      {"x tap 1 2", "line 1: time 'x' is not a number"},
      {"-1 tap 1 2", "line 1: time -1 must not be negative"},
      {"1 tap 1", "line 1: tap takes x y [duration], got 1 value"},
      {"1 tap 1 2a", "line 1: y '2a' is not a number"},
      {"1 tap 1300 10", "line 1: point (1300, 10) is outside the 1280x720 screen"},
      {"1 drag 0 0 10 10", "line 1: drag takes x0 y0 x1 y1 duration, got 4 values"},
      {"1 drag 0 0 10 10 0", "line 1: duration 0 must be greater than 0"},
      {"1 pinch 50", "line 1: pinch takes amount duration [x y], got 1 value"},
      {"1 hold 0 1", "line 1: fingers 0 must be a whole number from 1 to 10"},
      {"1 hold 2.5 1", "line 1: fingers 2.5 must be a whole number from 1 to 10"},
      {"1 key Banana", "line 1: unknown key 'Banana' (letters, digits, Space, Return, Escape, F1..F12, arrows...)"},
      {"1 key Space -2", "line 1: duration -2 must not be negative"},
      {"7", "line 1: expected '<time> <action> ...', got '7'"},
      {"1 pinch 1200 0.5", "line 1: the fingers, 1400 px apart around x 640, would leave the screen"},
      {"1 hold 3 1 30 300", "line 1: the fingers, 120 px apart around x 30, would leave the screen"},
      {"1 pinch -9999999999179 0.5", "line 1: amount -9999999999179 is wider than any screen"},
      {"1 pinch 999999 0.5", "line 1: the fingers, 1000199 px apart around x 640, would leave the screen"},
  };
  for (const Case& c : cases) {
    auto r = ParseInputScript(c.line, {1280, 720});
    ASSERT_EQ(r.errors.size(), 1u) << c.line;
    EXPECT_EQ(r.errors[0], c.error);
    EXPECT_TRUE(r.actions.empty()) << c.line;
  }
  auto mixed = ParseInputScript("1 tap 1 2\n2 tap\n3 tap 5 5\n", {1280, 720});
  EXPECT_EQ(mixed.actions.size(), 2u);
  ASSERT_EQ(mixed.errors.size(), 1u);
  EXPECT_EQ(mixed.errors[0].rfind("line 2:", 0), 0u);
}

TEST(InputScriptParser, NoMoreFingersAreDownAtOnceThanATouchScreenReports) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> errors;
    size_t played;
  };
  // The line that takes the count past ten is refused, and the lines before it stay. An action's
  // fingers are free again at the moment it ends: a hold from 1 s for 2 s leaves room for a tap at
  // 3 s. A pinch counts as two fingers, so with a hold of nine it makes 11.
  const Case cases[] = {
      {"ten fingers", "1 hold 10 2", {}, 1},
      {"one more during the hold", "1 hold 10 2\n1.5 tap 10 10",
       {"line 2: 11 fingers would be down at once at 1.5 s; a touch screen reports at most 10"}, 1},
      {"one more right after the hold", "1 hold 10 2\n3 tap 10 10", {}, 2},
      {"taps of one frame together", "1 hold 9 2\n1 tap 10 10\n1 tap 20 20",
       {"line 3: 11 fingers would be down at once at 1 s; a touch screen reports at most 10"}, 2},
      {"a pinch and a hold", "0 pinch 100 1\n0.5 hold 9 1",
       {"line 2: 11 fingers would be down at once at 0.5 s; a touch screen reports at most 10"}, 1},
      {"keys take no finger", "1 hold 10 2\n1.5 key Space", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ParseInputScript(c.script, {1280, 720});
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_EQ(r.actions.size(), c.played);
  }
  // A thousand ten-finger holds at once: every one after the first is refused, at once.
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "0 hold 10 3\n";
  auto r = ParseInputScript(many, {1280, 720});
  EXPECT_EQ(r.actions.size(), 1u);
  EXPECT_EQ(r.errors.size(), 999u);
}

// ---- the player ----------------------------------------------------------------------------------

TEST_F(InputTest, FingersOfEndedActionsAreReusedAndTheirIdsStayApart) {
  // Ten fingers in a row of holds, many times over: ids stay in the scripted range, no two
  // fingers down at once share one, and the ids come back once their hold ends.
  std::string script;
  // One hold starts every 0.1 s and lasts 0.05 s, so there is a gap before the next, and the last
  // one starts at 4.9 s.
  for (int i = 0; i < 50; ++i) script += std::to_string(i * 0.1) + " hold 10 0.05\n";
  auto r = ParseInputScript(script, {1280, 720});
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ScriptedInput::Play(std::move(r.actions));
  std::set<int32_t> seen;
  // The frame limit turns a script that does not finish into a failed check below instead of an
  // endless loop.
  for (int frame = 0; frame < 400 && !ScriptedInput::current()->finished(); ++frame) {
    rt.Tick();
    std::set<int32_t> now;
    for (int i = 0; i < Input::touchCount(); ++i) now.insert(Input::GetTouch(i).fingerId);
    // The set drops duplicates, so it is smaller than the touch count as soon as two fingers share
    // an id.
    EXPECT_EQ(now.size(), static_cast<size_t>(Input::touchCount())) << "frame " << frame;
    seen.insert(now.begin(), now.end());
  }
  EXPECT_TRUE(ScriptedInput::current()->finished());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(*seen.begin(), 100);
  // Fifty holds of ten fingers would reach id 599 if no id came back. The limit leaves room for
  // the ids of two holds, 100 to 119.
  EXPECT_LE(*seen.rbegin(), 119) << "ended holds give their ids back";
}

TEST_F(InputTest, ADragPlaysAsBeganMovesAndEndedAtTheEndPoint) {
  auto r = ParseInputScript("0.1 drag 100 100 400 100 0.5\n", {1280, 720});
  ASSERT_TRUE(r.ok());
  std::vector<std::string> ended;
  int32_t id = ScriptedInput::AddActionEndedListener([&](const ScriptAction& a) { ended.push_back(a.Describe()); });
  ScriptedInput::Play(std::move(r.actions));
  std::vector<TouchPhase> phases;
  Vector2 last;
  for (int i = 0; i < 60; ++i) {
    rt.Tick();
    if (Input::touchCount() == 1) {
      Touch t = Input::GetTouch(0);
      // Only changes of phase are kept, so the many Moved frames count once, while a Stationary
      // frame in the middle of the drag would show up as an extra entry.
      if (phases.empty() || phases.back() != t.phase) phases.push_back(t.phase);
      last = t.position;
    }
  }
  // The listener writes to `ended` by reference, so it has to go before that local does.
  ScriptedInput::RemoveActionEndedListener(id);
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
  // The last touch seen is the one in its Ended frame: the drag finishes exactly on its end point,
  // not one step short of it.
  EXPECT_EQ(last, Vector2(400, 100));
  EXPECT_EQ(ended, std::vector<std::string>{"drag (line 1)"});
  EXPECT_TRUE(ScriptedInput::current()->finished());
}

TEST_F(InputTest, APinchMovesTwoFingersApartByTheAmount) {
  auto r = ParseInputScript("0 pinch 100 0.5 640 360\n", {1280, 720});
  ASSERT_TRUE(r.ok());
  ScriptedInput::Play(std::move(r.actions));
  // A distance cannot be negative, so -1 stands for "no pair of fingers seen yet".
  float first = -1, lastDistance = -1;
  for (int i = 0; i < 60; ++i) {
    rt.Tick();
    if (Input::touchCount() == 2) {
      float d = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
      if (first < 0) first = d;
      lastDistance = d;
    }
  }
  EXPECT_FLOAT_EQ(first, ScriptedInput::kPinchStartDistance);
  // The amount is the change in the distance between the two fingers, not the path of each one.
  EXPECT_FLOAT_EQ(lastDistance - first, 100.0f);
}

TEST_F(InputTest, AMalformedScriptFileIsRefusedWithEveryErrorLogged) {
  std::string path = ::testing::TempDir() + "/bad-input.txt";
  FILE* f = std::fopen(path.c_str(), "w");
  // The first line is well formed. PlayFile is stricter than the parser: with two bad lines it
  // plays nothing, not even the good one.
  std::fputs("1 tap 10 10\n2 wiggle\n3 drag 0 0 1 1\n", f);
  std::fclose(f);
  ScopedLogCapture log;
  EXPECT_FALSE(ScriptedInput::PlayFile(path));
  EXPECT_EQ(ScriptedInput::current(), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "ScriptedInput.PlayFile: " + path +
                                                 " line 2: unknown action 'wiggle' (tap, drag, pinch, hold or key)"))
      << log->Dump();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "ScriptedInput.PlayFile: " + path + " was not played: 2 malformed lines."));
  EXPECT_FALSE(ScriptedInput::PlayFile(path + ".missing"));

  // A flood of bad lines: the first few and then a count, not a line each.
  f = std::fopen(path.c_str(), "w");
  for (int i = 0; i < 100000; ++i) std::fputs("oops\n", f);
  std::fclose(f);
  // The line count below has to start from nothing, without the messages of the first script.
  log->Clear();
  EXPECT_FALSE(ScriptedInput::PlayFile(path));
  // 100000 bad lines less the 99990 reported as not shown leaves 10, so 12 lines are logged in
  // all.
  EXPECT_EQ(log->lines.size(), ScriptedInput::kMaxErrorLines + 2) << "the shown lines, the count, the summary";
  EXPECT_TRUE(log->Contains(LogLevel::Error, "ScriptedInput.PlayFile: " + path + " line 10: expected '<time> <action> ...', got 'oops'"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "ScriptedInput.PlayFile: " + path + ": 99990 more malformed lines not shown"))
      << log->Dump();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "ScriptedInput.PlayFile: " + path + " was not played: 100000 malformed lines."));
}

TEST_F(InputTest, AScriptThatIsNoRegularFileOrTooLargeIsRefusedWithoutReadingIt) {
  // A mistyped path that names a folder is not an empty script that plays nothing; a device
  // would be read for ever and a FIFO would hold the start until something writes to it.
  const std::string dir = ::testing::TempDir() + "scripts-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/fifo.txt", huge = dir + "/huge.txt";
  // mkfifo fails when the path exists already; the process id in the folder name keeps parallel
  // runs apart.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    std::FILE* f = std::fopen(huge.c_str(), "w");
    // 200 << 30 is 214748364800, the number in the expected message. It does not fit an int, hence
    // the LL suffix. Growing the file this way sets its size without writing that much data.
    ASSERT_EQ(::ftruncate(::fileno(f), 200LL << 30), 0) << "a sparse file of 200 GB";
    std::fclose(f);
  }
  const struct {
    std::string path, reason;
  } cases[] = {
      {dir, "it is a folder"},
      {"/dev/zero", "it is not a regular file"},
      {fifo, "it is not a regular file"},
      {huge, "it has 214748364800 bytes, more than the 4194304 allowed for an input script"},
  };
  for (const auto& c : cases) {
    ScopedLogCapture log;
    // The checks have to come before a plain open: opening a FIFO for reading blocks until a
    // writer appears, so a late check would hang this test.
    EXPECT_FALSE(ScriptedInput::PlayFile(c.path)) << c.path;
    EXPECT_EQ(ScriptedInput::current(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "ScriptedInput.PlayFile: cannot read the input script '" + c.path + "' (" + c.reason + ")."))
        << log->Dump();
  }
  std::filesystem::remove_all(dir);
}

TEST_F(InputTest, AByteOrderMarkIsNoPartOfTheFirstLine) {
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the 0 of "0.5" would become part of it. Were the mark kept, the first time would
  // not parse as a number.
  ScriptParseResult r = ParseInputScript("\xEF\xBB\xBF" "0.5 tap 10 20\n1 key m\n", {100, 100});
  ASSERT_TRUE(r.ok()) << r.errors.front();
  EXPECT_EQ(r.actions.size(), 2u);
  EXPECT_DOUBLE_EQ(r.actions.front().time, 0.5);
}

}  // namespace
