/*
 * Drives the camera controller on a rig built in code, checking the targets it picks at once and
 * the place and zoom it reaches after simulated time. Calls such as PanZoom, HoldSingleTouch and
 * FocusAt set a target, and RunSeconds then lets the frames carry the rig towards it. Each test
 * must call BuildRig before it uses the controller, since the fixture's pointers start null. A
 * second BuildRig in the same test points them at a new rig and leaves the old one in the scene.
 */
#include "CameraRigFixture.h"

#include "engine/core/Debug.h"

#include <cmath>

namespace camera_test {
namespace {

using IdleCameraTest = RigFixture;

// The zoom starts at 30 and heads for 50. The early sample must lie strictly between them, which
// rules out both a jump and a camera that never moves.
TEST_F(IdleCameraTest, GlidesToFullZoomOutAfterStart) {
  BuildRig();
  EXPECT_FLOAT_EQ(controller->targetZoom(), 50.0f);
  rt.RunSeconds(0.2);
  float early = camera->fieldOfView;
  EXPECT_GT(early, 30.0f);
  EXPECT_LT(early, 50.0f);
  rt.RunSeconds(3.0);
  EXPECT_NEAR(camera->fieldOfView, 50.0f, 0.01f);

  // The orthographic size is the zoom of an orthographic camera.
  BuildRig(true);
  // The pointers now refer to the second rig, whose size starts at 20.
  rt.RunSeconds(3.0);
  EXPECT_NEAR(camera->orthographicSize, 50.0f, 0.01f);
}

// The pinch cases show 10 units of zoom per unit of pinch, kept within 10 to 50: 20 - 0.5 * 10 =
// 15, while a spread of 100 stops at 10.
TEST_F(IdleCameraTest, PinchesAreClampedToTheZoomLimitsButZoomToIsNot) {
  BuildRig(true);  // orthographic size 20
  struct Case {
    const char* name;
    std::function<void()> act;
    float target;
  } cases[] = {
      {"spread a little", [&] { controller->PanZoom(0.5f); }, 15.0f},
      {"pinch a little", [&] { controller->PanZoom(-0.5f); }, 25.0f},
      {"spread far", [&] { controller->PanZoom(100.0f); }, 10.0f},
      {"pinch far", [&] { controller->PanZoom(-100.0f); }, 50.0f},
      {"zoom in past the limit", [&] { controller->ZoomTo(4.0f, {}); }, 4.0f},
      {"zoom out past the limit", [&] { controller->ZoomTo(80.0f, {}); }, 80.0f},
  };
  // No frame runs inside the loop, so the size stays 20. Pinches count from that size and not from
  // the previous target, which is why the second case gives 25 and not 20.
  for (auto& c : cases) {
    c.act();
    EXPECT_FLOAT_EQ(controller->targetZoom(), c.target) << c.name;
  }
  // The last case left the target at 80, so arriving there shows that the glide does not clamp
  // either.
  rt.RunSeconds(3.0);
  EXPECT_NEAR(camera->orthographicSize, 80.0f, 0.01f);
}

TEST_F(IdleCameraTest, ADragTowardsTheEdgeLandsOnTheNearestPointOfTheBounds) {
  BuildRig();
  Vector3 centre(640, 360, 0);
  controller->BeginSingleTouch(centre);
  // 600 px to the left overshoots the box, whose half width is 20, while 20 px down moves the
  // target a little along +z. Clamping may change x alone.
  controller->HoldSingleTouch(Vector3(40, 340, 0));  // finger far to the left: the view goes right
  Vector3 t = controller->targetPosition();
  EXPECT_FLOAT_EQ(t.x, 20.0f) << "on the box's right face";
  EXPECT_GT(t.z, 0.0f);    // the drag also moved the target along z...
  EXPECT_LT(t.z, 20.0f);   // ...which stays as it was, inside the box
  EXPECT_EQ(t.y, 0.0f);

  rt.RunSeconds(3.0);
  EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), t), 0.0f, 0.1f);

  // A small drag stays inside and moves the opposite way to the finger.
  BuildRig();
  controller->BeginSingleTouch(centre);
  controller->HoldSingleTouch(Vector3(660, 360, 0));
  EXPECT_LT(controller->targetPosition().x, 0.0f);
  EXPECT_GT(controller->targetPosition().x, -20.0f);
}

// Covers both ways to have no open touch: none has begun yet, or the last one has ended. A hold
// then has no start point to measure from, so the target must stay at zero.
TEST_F(IdleCameraTest, HoldsAreIgnoredUntilATouchBegins) {
  BuildRig();
  controller->HoldSingleTouch(Vector3(40, 360, 0));
  EXPECT_EQ(controller->targetPosition(), Vector3::zero());
  controller->BeginSingleTouch(Vector3(640, 360, 0));
  controller->EndSingleTouch(Vector3(640, 360, 0));
  controller->HoldSingleTouch(Vector3(40, 360, 0));
  EXPECT_EQ(controller->targetPosition(), Vector3::zero());
  EXPECT_EQ(controller->touchPhase(), SingleTouchPhase::Ended);
}

TEST_F(IdleCameraTest, TheSpringFactorDoublesAtHalfTimeScale) {
  float dt = 1.0f / 60.0f;
  // Both calls share one dt, which isolates the effect of the time scale on the factor.
  EXPECT_FLOAT_EQ(IdleCameraController::SpringFactor(700.0f, dt, 0.5f), 2.0f * IdleCameraController::SpringFactor(700.0f, dt, 1.0f));

  // In the running game, half time scale halves Δt, so the factor per frame stays the same and
  // the rig still settles; a paused game leaves it alone.
  BuildRig();
  engine::Time::set_timeScale(0.5f);
  controller->FocusAt(Vector3(10, 0, 5), {});
  rt.RunSeconds(4.0);
  EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), Vector3(10, 0, 5)), 0.0f, 0.1f);
  controller->FocusAt(Vector3(-10, 0, 0), {});
  // The target is still far off at x = -10, so a rig that moved during the pause would be noticed.
  // A zero time scale could also turn a division into NaN, hence the last check.
  engine::Time::set_timeScale(0.0f);
  Vector3 before = rig->transform()->position();
  rt.RunSeconds(1.0);
  EXPECT_EQ(rig->transform()->position(), before);
  EXPECT_FALSE(std::isnan(camera->fieldOfView));
}

TEST_F(IdleCameraTest, FocusLooksAtAPointAlongTheCameraHeadingAndIsNotClamped) {
  BuildRig();
  controller->FocusAt(Vector3(3, 0, 4), {});
  EXPECT_EQ(controller->targetPosition(), Vector3(3, 0, 4));
  // The point's height is carried along the heading: y = 2 becomes z = 2 on the ground, and x =
  // 100 passes the box's limit of 20 unclamped.
  controller->FocusAt(Vector3(100, 2, 0), {});  // outside the bounds; forward is +z
  EXPECT_NEAR(controller->targetPosition().x, 100.0f, 1e-4f);
  EXPECT_NEAR(controller->targetPosition().z, 2.0f, 1e-4f);
  EXPECT_EQ(controller->targetPosition().y, 0.0f);

  bool called = false;
  controller->FocusAt(Vector3(1, 0, 1), 0.5f, [&] { called = true; });
  rt.RunSeconds(0.4);
  EXPECT_FALSE(called);
  rt.RunSeconds(0.2);
  EXPECT_TRUE(called);
}

TEST_F(IdleCameraTest, AScriptedDragAndPinchMoveAndZoomTheRigAndLogIt) {
  BuildRig();
  rt.RunSeconds(2.0);  // settle at full zoom-out
  // The drag starts at 0 s, the spread at 1 s and the wide pinch at 3 s. Running 2.9 s first
  // samples the rig before the last gesture begins.
  auto script = engine::ParseInputScript("0 drag 900 360 400 360 0.5\n1 pinch 200 0.5\n3 pinch -1000 0.5\n", {1280, 720});
  ASSERT_TRUE(script.ok());
  engine::ScopedLogCapture log;
  engine::ScriptedInput::Play(std::move(script.actions));
  rt.RunSeconds(2.9);
  EXPECT_GT(rig->transform()->position().x, 1.0f) << "dragging left moves the view right";
  EXPECT_LT(camera->fieldOfView, 45.0f) << "spreading the fingers zooms in";
  EXPECT_GE(camera->fieldOfView, 10.0f);
  rt.RunSeconds(3.0);
  EXPECT_NEAR(camera->fieldOfView, 50.0f, 0.01f) << "a wide pinch stops at full zoom-out";
  // One line is expected for each of the three gestures. Searching with rfind from position 0
  // matches the prefix only at the start of a line.
  int lines = 0;
  for (auto& l : log->lines)
    if (l.text.rfind("IdleCameraController: after ", 0) == 0) ++lines;
  EXPECT_EQ(lines, 3) << log->Dump();
}

}  // namespace
}  // namespace camera_test
