/*
 * Runs tweens on a simulated 60 fps clock and checks their values, callbacks and lifetime after a
 * known number of frames. A test makes a tween from a getter and a setter or for a Transform, then
 * steps the Runtime, whose frames let the tween manager advance what is active. Values move during
 * those frames, except that Goto and a completing Kill write at once. The clock and the manager
 * are reached through static calls, so the order in which tweens are made and frames are run
 * decides each expected number.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::testing {

namespace {

// Holds the Runtime that supplies the frames and the one number that Value() tweens. The tween's
// getter and setter capture the fixture, so such a tween must not be stepped after its test ends.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { rt.CreateScene("TweenTest"); }
  // The time scale is static and would outlive this test's Runtime, so it is put back even when a
  // test stops early on a failed ASSERT.
  void TearDown() override { Time::set_timeScale(1.0f); }

  /// A float tween of `value` to `end` over `duration`.
  std::shared_ptr<Tweener<float>> Value(float end, float duration) {
    return tween::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
  }
  /// Frames run until `done`, at most `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    // The frame runs before the check, so the count starts at 1 and a condition that already holds
    // still costs one frame. -1 means the limit was reached.
    for (int i = 1; i <= limit; ++i) {
      rt.Tick();
      if (done()) return i;
    }
    return -1;
  }

  Runtime rt;  // simulated 60 fps
  float value = 0.0f;
};

}  // namespace

TEST_F(TweenTest, FinishesExactlyAtItsDurationWithCallbacksOnce) {
  // The first frame of a Runtime adds no time, as the 31 frames for 0.5 s in the ease test show.
  // Spending it here makes the count below come out as 0.15 * 60 = 9.
  rt.Tick();
  int completes = 0, kills = 0, updates = 0;
  double startTime = Time::timeAsDouble();
  double completeTime = -1;
  auto t = Value(10.0f, 0.15f);
  t->OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completes;
    completeTime = Time::timeAsDouble();
  }).OnKill([&] { ++kills; });

  int frames = FramesUntil([&] { return completes > 0; });
  EXPECT_EQ(frames, 9) << "0.15 s at 60 fps";
  EXPECT_NEAR(completeTime - startTime, 0.15, 1e-9);
  EXPECT_EQ(value, 10.0f) << "the last step sets the end value exactly";
  EXPECT_EQ(updates, 9);
  // Frames past the end show that neither callback fires a second time.
  rt.RunFrames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  // The handle keeps the tween object alive after the manager has let go of it, so its state can
  // still be asked.
  EXPECT_FALSE(t->IsActive()) << "finished tweens are killed";
  EXPECT_EQ(tween::TotalActiveTweens(), 0);

  // A delay comes first; the start value is read when the delay is over.
  value = 0.0f;
  int delayed = 0;
  auto d = Value(4.0f, 0.1f);
  d->SetDelay(0.05f).OnComplete([&] { ++delayed; });
  // The delay takes 3 frames and the tween 6. The runs of 2, 1, 3 and 3 frames stop inside the
  // delay, at its end, half-way through the tween and at its finish.
  rt.RunFrames(2);
  value = 2.0f;  // changed during the delay
  rt.RunFrames(1);
  EXPECT_EQ(value, 2.0f) << "still waiting (0.05 s = 3 frames)";
  rt.RunFrames(3);
  EXPECT_GT(value, 2.0f) << "started from 2";
  EXPECT_EQ(delayed, 0);
  rt.RunFrames(3);
  EXPECT_EQ(delayed, 1) << "done after 0.05 + 0.1 s = 9 frames";
  EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenTest, EasesAreExactAtTheEndsAndKnownInTheMiddle) {
  struct Case {
    Ease ease;
    // Expected value at half time. InQuad gives 0.5 * 0.5 = 0.25; InBack, with the usual overshoot
    // constant 1.70158, gives 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, and OutBack is 1
    // minus that.
    float mid;
  };
  std::vector<Case> cases = {
      {Ease::Linear, 0.5f},   {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f}, {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
      {Ease::InOutBounce, 0.5f}, {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f},
  };
  for (auto& c : cases) {
    // The ends are compared exactly, because tweens must start and land on their values without a
    // rounding rest; only the middle has a tolerance.
    EXPECT_EQ(EaseEvaluate(c.ease, 0.0f), 0.0f) << static_cast<int>(c.ease);
    EXPECT_EQ(EaseEvaluate(c.ease, 1.0f), 1.0f) << static_cast<int>(c.ease);
    EXPECT_NEAR(EaseEvaluate(c.ease, 0.5f), c.mid, 1e-5f) << static_cast<int>(c.ease);
  }
  // The default ease is OutQuad.
  auto t = Value(1.0f, 1.0f);
  rt.RunFrames(31);  // 0.5 s after the first frame
  // OutQuad stands at 0.75 at half time, where a linear tween would be at 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  int steps = 0, completes = 0;
  auto t = Value(1.0f, 0.25f);
  t->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  rt.RunFrames(1 + 15);  // 0.25 s
  EXPECT_NEAR(value, 1.0f, 1e-5f);
  // 8 of the 15 frames of the way back leave the value near 1 - 8/15 = 0.47; the next 7 finish the
  // second loop.
  rt.RunFrames(8);
  EXPECT_LT(value, 1.0f) << "on its way back";
  EXPECT_GT(value, 0.0f);
  rt.RunFrames(7);
  EXPECT_EQ(value, 0.0f) << "two yoyo loops end at the start";
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);

  // Endless restart loops never complete.
  value = 0.0f;
  int endless = 0;
  auto e = Value(1.0f, 0.1f);
  e->SetLoops(-1).OnComplete([&] { ++endless; });
  rt.RunSeconds(2.0);
  EXPECT_TRUE(e->IsActive());
  EXPECT_EQ(endless, 0);
  // 2 s hold 20 loops of 0.1 s. Asking for 19 leaves room for the first frame, which adds no time.
  EXPECT_GE(e->CompletedLoops(), 19);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  GameObject* go = GameObject::Create("Box");
  int completes = 0;
  auto a = tween::DOMoveX(go->transform(), 5.0f, 1.0f);
  a->OnComplete([&] { ++completes; });
  rt.RunFrames(10);
  float mid = go->transform()->position().x;
  EXPECT_GT(mid, 0.0f);
  // The transform is the target of the tweens made for it, so it finds them without a handle; the
  // result is the number killed.
  EXPECT_EQ(tween::Kill(go->transform()), 1);
  rt.RunFrames(10);
  EXPECT_EQ(go->transform()->position().x, mid) << "killed without completing: stays where it was";
  EXPECT_EQ(completes, 0);

  auto b = tween::DOMoveX(go->transform(), 7.0f, 1.0f);
  b->OnComplete([&] { ++completes; });
  rt.RunFrames(3);
  // With true the tween first jumps to its end and reports completion, all inside this call and
  // without another frame.
  EXPECT_EQ(tween::Kill(go->transform(), true), 1);
  EXPECT_EQ(go->transform()->position().x, 7.0f) << "completed: jumps to the end";
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween::IsTweening(go->transform()));

  // Killed from its own callback, with the only handle held by the callback's captures.
  {
    auto self = std::make_shared<TweenPtr>();
    int updates = 0;
    *self = Value(1.0f, 1.0f);
    (*self)->OnUpdate([self, &updates] {
      ++updates;
      (*self)->Kill();
      self->reset();
    });
    // The callback holds the handle, the handle holds the tween and the tween holds the callback,
    // so resetting the handle breaks the cycle while the callback is still running. The code that
    // runs it has to keep the tween alive until it returns.
    rt.RunFrames(5);
    EXPECT_EQ(updates, 1);
  }

  // A tween whose object is destroyed dies quietly.
  auto c = tween::DOScale(go->transform(), 2.0f, 1.0f);
  // Both callbacks add to the same counter, which b's completion left at 1. If it is still 1 after
  // 70 frames, more than the tween's 60, neither of them ran.
  c->OnComplete([&] { ++completes; }).OnUpdate([&] { ++completes; });
  Object::DestroyImmediate(go);
  rt.RunFrames(70);
  EXPECT_FALSE(c->IsActive());
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweensKilledOrMadeByACallbackTakeEffectWithinTheSamePass) {
  // Two tweens held by nobody but the manager, one before and one after the tween whose
  // completion kills them both and starts a new one.
  float before = 0.0f, after = 0.0f, later = 0.0f;
  // Makes a getter and setter for a local float. The name hides the fixture's value in this test,
  // while Value() still tweens the fixture's.
  auto value = [](float& v) {
    return std::make_pair([&v] { return v; }, [&v](const float& x) { v = x; });
  };
  auto [getB, setB] = value(before);
  // The variable's address serves only as the key by which the callback finds this tween to kill
  // it.
  tween::To<float>(getB, setB, 10.0f, 10.0f)->SetTarget(&before);
  std::shared_ptr<Tweener<float>> born;
  Value(1.0f, 0.1f)->OnComplete([&] {
    tween::Kill(&before);
    tween::Kill(&after);
    auto [getL, setL] = value(later);
    born = tween::To<float>(getL, setL, 1.0f, 0.5f);
  });
  auto [getA, setA] = value(after);
  tween::To<float>(getA, setA, 10.0f, 10.0f)->SetTarget(&after);

  // Stops right after the pass in which the completion ran. It is an ASSERT because born is
  // dereferenced below.
  ASSERT_GT(FramesUntil([&] { return born != nullptr; }), 0);
  float frozenBefore = before, frozenAfter = after;
  EXPECT_EQ(TweenManager::Get().activeCount(), 1) << "the finished and the killed tweens are gone, the new one is there";
  EXPECT_EQ(later, 0.0f) << "made during the pass, it first moves in the next";
  rt.Tick();
  EXPECT_GT(later, 0.0f);
  EXPECT_EQ(before, frozenBefore);
  EXPECT_EQ(after, frozenAfter) << "killed before its turn in the pass, it did not move in it";
  EXPECT_TRUE(born->IsActive());
  // 0.5 s are 30 frames, and the single Tick above has already used one.
  EXPECT_EQ(FramesUntil([&] { return !born->IsActive(); }), 29);
  EXPECT_EQ(later, 1.0f);
  EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

TEST_F(TweenTest, SequencesPlayInOrderWithJoinsIntervalsAndCallbacks) {
  GameObject* go = GameObject::Create("Box");
  Transform* t = go->transform();
  std::vector<std::pair<std::string, double>> events;
  double start = Time::timeAsDouble();
  // Makes a callback that stores its label with the time since start. The label is copied into the
  // callback, as the parameter is gone by the time it runs.
  auto note = [&](std::string what) { return [&, what] { events.emplace_back(what, Time::timeAsDouble() - start); }; };

  auto s = tween::NewSequence();
  auto down = tween::DOScale(t, 0.8f, 0.25f);
  down->SetEase(Ease::InBack).OnComplete(note("down"));
  auto up = tween::DOScale(t, 1.0f, 0.25f);
  up->SetEase(Ease::OutBack).OnComplete(note("up"));
  auto side = tween::DOMoveX(t, 3.0f, 0.1f);
  s->Append(down).Join(side).Append(up).AppendInterval(0.1f).AppendCallback(note("callback"));
  s->OnComplete(note("sequence"));
  // Down 0 to 0.25 with side beside it from 0 to 0.1, up 0.25 to 0.5, the interval to 0.6, where
  // the callback sits: the joined tween adds nothing to the length.
  EXPECT_NEAR(s->Duration(), 0.6f, 1e-6f);

  rt.RunSeconds(0.3);
  EXPECT_EQ(t->position().x, 3.0f) << "the joined tween ran alongside the first";
  rt.RunSeconds(0.4);
  ASSERT_EQ(events.size(), 4u);
  std::vector<std::string> order;
  for (auto& [what, when] : events) order.push_back(what);
  // The callback and the sequence's end fall on the same time, 0.6, and the callback must still
  // come first.
  EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "callback", "sequence"}));
  EXPECT_NEAR(events[0].second, 0.25, 1e-6);
  EXPECT_NEAR(events[1].second, 0.5, 1e-6);
  EXPECT_NEAR(events[3].second, 0.6, 1e-6);
  EXPECT_EQ(t->localScale(), Vector3::one()) << "the second scale started from where the first ended";
  EXPECT_FALSE(s->IsActive());

  // Insert places a tween at a time; a sequence with a target is killed with its object's tweens.
  float a = 0.0f;
  auto s2 = tween::NewSequence();
  s2->Insert(0.5f, tween::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 0.5f)).SetTarget(go);
  EXPECT_NEAR(s2->Duration(), 1.0f, 1e-6f);
  rt.RunSeconds(0.4);
  EXPECT_EQ(a, 0.0f) << "not reached yet";
  // At 0.7 s the inserted tween is 0.2 s into its 0.5 s, so the kill below catches it on the move.
  rt.RunSeconds(0.3);
  EXPECT_GT(a, 0.0f);
  // The sequence counts as one; the tween inside it is not counted on its own and stops with it.
  EXPECT_EQ(tween::Kill(go), 1);
  float kept = a;
  rt.RunSeconds(0.5);
  EXPECT_EQ(a, kept);
}

TEST_F(TweenTest, TimeScaleAndUnscaledUpdates) {
  float scaled = 0.0f, unscaled = 0.0f, slow = 0.0f, fixed = 0.0f;
  auto a = tween::To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f);
  auto b = tween::To<float>([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 1.0f);
  auto c = tween::To<float>([&] { return slow; }, [&](const float& v) { slow = v; }, 1.0f, 1.0f);
  auto d = tween::To<float>([&] { return fixed; }, [&](const float& v) { fixed = v; }, 1.0f, 1.0f);
  // With a linear ease each value is simply the share of its one second that its own clock has
  // passed.
  for (auto& t : {a, b, c, d}) t->SetEase(Ease::Linear);
  b->SetUpdate(true);
  c->SetTimeScale(0.5f);
  d->SetUpdate(UpdateType::Fixed);
  Time::set_timeScale(0.5f);
  rt.RunFrames(31);  // 0.5 s of real time
  EXPECT_NEAR(scaled, 0.25f, 1e-4f) << "half the game clock's speed";
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f) << "the real clock";
  EXPECT_NEAR(slow, 0.125f, 1e-4f) << "game clock times its own scale";
  // 0.25 s of game time holds 12 whole steps of 0.02 s, which makes 0.24. The tolerance is about
  // half a step, so 11 or 13 steps would fail.
  EXPECT_NEAR(fixed, 0.24f, 0.011f) << "fixed steps of 0.02 s of game time";
  Time::set_timeScale(1.0f);
  rt.RunSeconds(2.0);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(fixed, 1.0f);
}

TEST_F(TweenTest, PathTweenThroughWaypointsAtConstantSpeed) {
  GameObject* car = GameObject::Create("Car");
  Transform* t = car->transform();
  std::vector<Vector3> points{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  auto p = tween::DOPath(t, points, 5.0f);  // 5 units per second
  // Speed-based turns the 5 from seconds into units per second. Locking X and Z leaves only the
  // turn about Y when the car looks along its path.
  p->SetLookAt(0.01f).SetLockRotation(AxisX | AxisZ).SetSpeedBased().SetEase(Ease::Linear);
  p->SetLoops(-1).SetUpdate(UpdateType::Fixed).SetAutoKill(false);
  rt.RunSeconds(1.0);
  // One fixed step moves the car 0.02 * 5 = 0.1 units, so the tolerance allows for being one step
  // off.
  EXPECT_NEAR(t->position().x, 5.0f, 0.11f) << "5 units along the first leg";
  EXPECT_NEAR(t->position().z, 0.0f, 1e-4f);
  EXPECT_NEAR(p->Duration(false), 4.0f, 1e-4f) << "20 units at 5 per second";
  EXPECT_NEAR(t->eulerAngles().y, 90.0f, 0.5f) << "facing +X along the first leg";
  rt.RunSeconds(2.0);  // 15 units: half-way along the second leg
  EXPECT_NEAR(t->position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(t->position().z, 5.0f, 0.11f);
  EXPECT_NEAR(t->eulerAngles().y, 0.0f, 0.5f);

  // Goto a path time and stay paused there.
  p->Goto(1.0f);
  // Goto moves the car at once, before any frame runs: 1 s at 5 units per second is x = 5. Half a
  // second after Play it is 2.5 units further.
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  rt.RunSeconds(0.5);
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  p->Play();
  rt.RunSeconds(0.5);
  EXPECT_NEAR(t->position().x, 7.5f, 0.11f);

  // Catmull-Rom passes through every waypoint.
  GameObject* other = GameObject::Create("Other");
  auto curve = tween::DOPath(other->transform(), points, 2.0f, PathType::CatmullRom);
  curve->SetEase(Ease::Linear);
  rt.Tick();
  const auto& shape = curve->path();
  EXPECT_EQ(shape.PointAt(0.0f), points[0]);
  EXPECT_EQ(shape.PointAt(1.0f), points[2]);
  // A curve through these points cannot be shorter than the two straight legs of 10; the slack
  // covers the error of measuring it numerically.
  EXPECT_GT(shape.length(), 20.0f - 1e-3f);
}

TEST_F(TweenTest, ShakeReturnsToTheStart) {
  GameObject* go = GameObject::Create("Button");
  go->transform()->set_position({100, 50, 0});
  bool moved = false;
  auto s = tween::DOShakePosition(go->transform(), 0.35f, {10, 2, 0}, 100, 0.0f, true, false);
  s->OnUpdate([&] {
    Vector3 p = go->transform()->position();
    // Remembers movement on any frame, since a single snapped sample may happen to fall on the
    // start.
    moved = moved || p != Vector3(100, 50, 0);
    EXPECT_EQ(p.x, std::round(p.x)) << "snapping";
    EXPECT_LE(std::fabs(p.x - 100), 10.0f);
    EXPECT_LE(std::fabs(p.y - 50), 2.0f);
  });
  // The shake lasts 0.35 s, so this runs well past its end, and the position must then equal the
  // start exactly, with no offset left over.
  rt.RunSeconds(0.5);
  EXPECT_TRUE(moved);
  EXPECT_EQ(go->transform()->position(), Vector3(100, 50, 0));
}

}  // namespace engine::testing
