// Routines: when each kind of wait resumes, and what stops a routine.
#include "engine/core/TestProbe.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Runs small coroutines on simulated frames and records the frame number in which each wait
// resumes, so timing is compared exactly and doesn't depend on the speed of the machine. A
// component starts the routine, which runs at once up to its first wait; RunFrames or Tick then
// moves time on, and the routine reports back through the pointers it was given. Frames count from
// 0, so after RunFrames(n) on a new Runtime the next Tick is frame n. Handles and the Alive guard
// show whether a routine has ended and whether its coroutine frame was freed.
Runtime::Options AtFps(int fps) {
  Runtime::Options o;
  o.clock = std::make_unique<SimulatedClock>(fps);
  return o;
}

/// Counts frames it sees alive; tells when its coroutine frame was freed.
struct Alive {
  bool* freed;
  ~Alive() { *freed = true; }
};

Routine WaitSeconds(float s, int64_t* resumedAt, bool* freed) {
  // A local of a coroutine lives in its frame, so the guard's destructor runs both when the body
  // finishes and when the routine is stopped in the middle of a wait.
  Alive guard{freed};
  co_await WaitForSeconds{s};
  *resumedAt = Time::frameCount();
}

Routine WaitRealtime(float s, int64_t* resumedAt) {
  co_await WaitForSecondsRealtime{s};
  *resumedAt = Time::frameCount();
}

Routine CountFrames(int* n, bool* freed) {
  Alive guard{freed};
  // The loop never ends by itself, so the guard can only report the frame as freed when something
  // stops the routine.
  while (true) {
    co_await NextFrame{};
    ++*n;
  }
}

Routine FixedThenFrame(std::vector<std::string>* seen) {
  co_await WaitForFixedUpdate{};
  seen->push_back(Time::inFixedTimeStep() ? "fixed" : "frame");
  co_await NextFrame{};
  seen->push_back(Time::inFixedTimeStep() ? "fixed" : "frame");
}

Routine Until(const bool* flag, int64_t* resumedAt) {
  // The lambda copies the pointer, not the value, so each evaluation sees what the test has set
  // since.
  co_await WaitUntil{[flag] { return *flag; }};
  *resumedAt = Time::frameCount();
}

struct Flag : IAsyncOperation {
  bool done = false;
  bool isDone() const override { return done; }
};

Routine AwaitOp(std::shared_ptr<Flag> op, int64_t* resumedAt) {
  co_await WaitForAsync{op};
  *resumedAt = Time::frameCount();
}

Routine Child(std::vector<std::string>* seen) {
  seen->push_back("child start");
  co_await NextFrame{};
  seen->push_back("child end");
}

Routine Parent(std::vector<std::string>* seen) {
  seen->push_back("parent start");
  co_await Child(seen);
  seen->push_back("parent end");
}

Component* Owner(const char* name = "Owner") { return GameObject::Create(name)->AddComponent<coretest::Marker>(); }

// A wait of s seconds resumes in the first frame whose time is at least s after the start, at
// any frame rate (frame n runs at time n / fps).
TEST(Routine, WaitForSecondsResumesInTheFirstFrameWhereTheTimeHasPassed) {
  struct Case {
    int fps;
    float seconds;
    int64_t frame;
  };
  // The expected frame is seconds times fps, rounded up: 0.31 * 60 = 18.6 gives frame 19, and 0.01
  // * 60 = 0.6 gives frame 1. A wait of zero started before the first frame ends in frame 0.
  for (Case c : {Case{60, 0.3f, 18}, Case{60, 1.0f, 60}, Case{30, 0.1f, 3}, Case{60, 0.01f, 1}, Case{60, 0.0f, 0},
                 Case{24, 0.5f, 12}, Case{60, 0.31f, 19}}) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.seconds) + " s");
    Runtime rt(AtFps(c.fps));
    int64_t resumed = -1;
    bool freed = false;
    RoutineHandle h = Owner()->StartRoutine(WaitSeconds(c.seconds, &resumed, &freed));
    // Even a wait of zero seconds leaves the routine suspended here; it is resumed by a frame, not
    // inside StartRoutine.
    EXPECT_TRUE(h.running());
    rt.RunFrames(c.frame);  // frames 0 .. frame-1
    EXPECT_EQ(resumed, -1);
    rt.Tick();
    EXPECT_EQ(resumed, c.frame);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(freed);
  }
}

TEST(Routine, ScaledAndRealtimeWaitsFollowTheirClocks) {
  Runtime rt;
  Time::set_timeScale(0.5f);
  int64_t scaled = -1, real = -1;
  bool freed = false;
  Component* owner = Owner();
  owner->StartRoutine(WaitSeconds(0.3f, &scaled, &freed));
  owner->StartRoutine(WaitRealtime(0.3f, &real));
  // At half speed, 0.3 s of game time takes 0.6 s of real time, so the scaled wait ends in frame
  // 36 and the real one in frame 18. The last frame run is number 39, hence the times of 39 steps
  // below, while frameCount already reads 40.
  rt.RunFrames(40);
  EXPECT_EQ(real, 18);
  EXPECT_EQ(scaled, 36);
  EXPECT_NEAR(Time::unscaledTime(), 39.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(Time::time(), 39.0f / 120.0f, 1e-4f);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 120.0f, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
  EXPECT_EQ(Time::frameCount(), 40);

  Time::set_timeScale(0.0f);
  owner->StartRoutine(WaitSeconds(0.1f, &scaled, &freed));
  scaled = -1;
  rt.RunFrames(30);
  EXPECT_EQ(scaled, -1) << "a paused game never ends a scaled wait";
}

TEST(Routine, FrameFixedUntilAndAsyncWaits) {
  Runtime rt;
  Component* owner = Owner();
  std::vector<std::string> seen;
  owner->StartRoutine(FixedThenFrame(&seen));
  bool flag = false;
  int64_t untilAt = -1, asyncAt = -1;
  owner->StartRoutine(Until(&flag, &untilAt));
  auto op = std::make_shared<Flag>();
  owner->StartRoutine(AwaitOp(op, &asyncAt));
  rt.RunFrames(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"fixed", "frame"}));
  EXPECT_EQ(untilAt, -1);
  flag = true;
  // Both conditions change between frames, after frames 0 to 4 have run, so the next Tick, frame
  // 5, is the first that can notice them.
  op->done = true;
  rt.Tick();
  EXPECT_EQ(untilAt, 5);
  EXPECT_EQ(asyncAt, 5);
}

Routine HoldWhileWaiting(std::shared_ptr<int> token, std::shared_ptr<Flag> op) {
  auto ready = [token] { return *token > 0; };  // named: see the note on temporaries in Routine.h
  co_await WaitUntil{ready};
  co_await WaitForAsync{op};
}

TEST(Routine, AwaitedWaitsReleaseWhatTheyHoldOnce) {
  Runtime rt;
  auto token = std::make_shared<int>(0);
  auto op = std::make_shared<Flag>();
  RoutineHandle h = Owner()->StartRoutine(HoldWhileWaiting(token, op));
  rt.Tick();
  *token = 1;
  op->done = true;
  rt.RunFrames(3);
  EXPECT_FALSE(h.running());
  // Only the test's own pointer may remain. A higher count would mean that a finished wait or the
  // coroutine frame kept a copy, and a lower one that a copy was released twice.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(op.use_count(), 1);
}

TEST(Routine, NextFrameNeverResumesInTheFrameItWaitedIn) {
  Runtime rt;
  int n = 0;
  bool freed = false;
  Owner()->StartRoutine(CountFrames(&n, &freed));
  EXPECT_EQ(n, 0);
  rt.RunFrames(10);
  EXPECT_EQ(n, 10);

  // Started inside frame 12's Update: first resumed in frame 13.
  auto* probe = GameObject::Create("Starter")->AddComponent<coretest::Probe>();
  int64_t resumed = -1;
  bool freed2 = false;
  probe->onUpdate = [&](coretest::Probe& self) {
    // The first ten frames were 0 to 9, so RunFrames(3) ends with frame 12, where this starts.
    // Even a wait of zero isn't resumed in the frame whose Update began it.
    if (Time::frameCount() == 12) self.StartRoutine(WaitSeconds(0.0f, &resumed, &freed2));
  };
  rt.RunFrames(3);
  EXPECT_EQ(resumed, -1);
  rt.Tick();
  EXPECT_EQ(resumed, 13);
}

TEST(Routine, AwaitingARoutineRunsItInside) {
  Runtime rt;
  std::vector<std::string> seen;
  RoutineHandle h = Owner()->StartRoutine(Parent(&seen));
  // Starting the parent runs straight into the child, up to the child's first wait, before any
  // frame has passed.
  EXPECT_EQ(seen, (std::vector<std::string>{"parent start", "child start"}));
  rt.Tick();
  // The parent goes on in the same frame in which its child ends; awaiting a routine costs no
  // extra frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
  EXPECT_FALSE(h.running());
}

TEST(Routine, StopsByHandleWhenInactiveAndWhenDestroyed) {
  Runtime rt;
  struct Run {
    int frames = 0;
    bool freed = false;
  } byHandle, byInactive, byDestroy, byDisabled;
  Component* a = Owner("A");
  Component* b = Owner("B");
  Component* c = Owner("C");
  Component* d = Owner("D");
  RoutineHandle ha = a->StartRoutine(CountFrames(&byHandle.frames, &byHandle.freed));
  RoutineHandle hb = b->StartRoutine(CountFrames(&byInactive.frames, &byInactive.freed));
  RoutineHandle hc = c->StartRoutine(CountFrames(&byDestroy.frames, &byDestroy.freed));
  d->StartRoutine(CountFrames(&byDisabled.frames, &byDisabled.freed));
  rt.RunFrames(3);

  a->StopRoutine(ha);
  // Stopping by handle and deactivating the object both free the coroutine at once, as the checks
  // before the next frame show. Destroy leaves its routine running until that frame ends.
  b->gameObject()->SetActive(false);
  Object::Destroy(c->gameObject());
  d->set_enabled(false);  // disabling the component alone does not stop its routines
  EXPECT_FALSE(ha.running());
  EXPECT_FALSE(hb.running());
  EXPECT_TRUE(byHandle.freed);
  EXPECT_TRUE(byInactive.freed);
  rt.RunFrames(3);
  b->gameObject()->SetActive(true);
  rt.RunFrames(3);

  EXPECT_EQ(byHandle.frames, 3);
  EXPECT_EQ(byInactive.frames, 3) << "reactivation does not bring a routine back";
  // Three frames before the Destroy call plus the one in which the object goes give 4.
  EXPECT_EQ(byDestroy.frames, 4) << "the object lives until the end of the frame it was destroyed in";
  EXPECT_TRUE(byDestroy.freed);
  EXPECT_FALSE(hc.running());
  // Disabling the component doesn't interrupt its routine, so it counts all 3 + 3 + 3 frames and
  // is the one routine still running.
  EXPECT_EQ(byDisabled.frames, 9);
  EXPECT_EQ(rt.routines().runningCount(), 1u);
}

TEST(Routine, StartOnAnInactiveObjectIsRefused) {
  Runtime rt;
  Component* owner = Owner("Sleeper");
  owner->gameObject()->SetActive(false);
  ScopedLogCapture log;
  int n = 0;
  bool freed = false;
  RoutineHandle h = owner->StartRoutine(CountFrames(&n, &freed));
  // A refused start gives back an empty handle, which reads false, and the error names the object.
  EXPECT_FALSE(h);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Routine couldn't be started because the game object 'Sleeper' is inactive!"));
}

}  // namespace
