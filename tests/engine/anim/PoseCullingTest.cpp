// What an animator writes: poses skipped where nothing is drawn or no camera looks (the state
// machine steps on), rotation curves as rotations, and values that did not change left alone.
#include "engine/anim/AnimTestUtil.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseCulling.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace engine::animtest {
namespace {

using Lines = std::vector<std::string>;

// Idle swings the arm about X; "go" walks, where the arm is held still.
const char* kSwing = R"({"$type": "Engine.AnimatorController",
  "parameters": [{"name": "go", "type": "Bool"}],
  "layers": [{"name": "Base", "stateMachine": {"defaultState": "Idle", "states": [
    {"name": "Idle", "behaviours": ["Tests.Anim.ProbeBehaviour"],
     "transitions": [{"destination": "Walk", "conditions": [{"mode": "If", "parameter": "go"}]}],
     "clip": {"$type": "Engine.AnimationClip", "length": 1, "loop": true, "curves": [
       {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [60, 0, 0]},
                                                        {"time": 1, "value": [0, 0, 0]}]}]}},
    {"name": "Walk", "behaviours": ["Tests.Anim.ProbeBehaviour"],
     "clip": {"$type": "Engine.AnimationClip", "length": 1, "loop": true, "curves": [
       {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [10, 20, 30]}]},
       {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}]}}]}}]})";

class PoseCullingTest : public AnimTest {
 protected:
  // The culling mode is set without naming a runtime, so it would outlast this one and leave the
  // next test's animators unposed. It is put back before the base class destroys the runtime.
  void TearDown() override {
    SetPoseCulling(PoseCulling::Off);
    AnimTest::TearDown();
  }
  /// A character at `x` whose body is a unit cube (so a camera can see it).
  Animator* Character(const char* name, float x) {
    // The controller is parsed anew for each character, so no two of them share one. The renderer
    // goes on "Body", the same child that the curves of kSwing move.
    Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kSwing), name);
    a->transform()->set_position({x, 0, 0});
    GameObject* body = a->transform()->Find("Body")->gameObject();
    body->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    body->AddComponent<MeshRenderer>();
    return a;
  }
  /// A camera 10 m back from `x`, looking along +Z at the characters.
  Camera* CameraAt(float x) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->set_position({x, 1, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 40.0f;
    return cam;
  }
  // Reading x alone is enough while Idle plays, since its curve turns about X and leaves the other
  // two angles at 0. In Walk, which holds (10, 20, 30), it would give just a part of the pose.
  static float ArmAngle(Animator* a) { return a->transform()->Find("Body")->localEulerAngles().x; }
};

TEST_F(PoseCullingTest, HeadlessTheStateMachineStepsButNoPoseIsWrittenUntilCullingEnds) {
  SetPoseCulling(PoseCulling::All);
  Animator* a = Character("Customer", 0);
  Transform* body = a->transform()->Find("Body");
  rt->RunFrames(15);  // a quarter of the swing
  a->SetBool("go", true);
  rt->RunFrames(2);
  // The whole list is compared, so a repeated, missing or swapped event fails as well. Walk has
  // been entered and not left, hence no fourth line.
  EXPECT_EQ(Seen(), (Lines{"enter Idle on Customer layer 0", "exit Idle on Customer layer 0", "enter Walk on Customer layer 0"}))
      << "the states and their events run as when drawn";
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // Idle alone would have turned the arm to about 30 degrees by now, and Walk would have moved it
  // up by 1, so identity and zero show that neither state wrote anything.
  EXPECT_EQ(body->localRotation(), Quaternion::identity()) << "no pose is written headless";
  EXPECT_EQ(body->localPosition(), Vector3(0, 0, 0));

  SetPoseCulling(PoseCulling::Off);
  // One frame has to be enough. Walk has a single key per curve, so the expected pose is the same
  // at whatever time the state has reached.
  rt->RunFrames(1);
  EXPECT_NEAR(Quaternion::Angle(body->localRotation(), Quaternion::Euler(10, 20, 30)), 0.0f, 0.01f)
      << "the pose of the state it is in now, at once";
  EXPECT_EQ(body->localPosition(), Vector3(0, 1, 0));
}

TEST_F(PoseCullingTest, OnlyCharactersACameraSeesArePosedAndOneWithoutRenderersAlways) {
  SetPoseCulling(PoseCulling::Unseen);
  Animator* seen = Character("Seen", 0);
  Animator* away = Character("Away", 200);
  // Built without Character, so it has no mesh or renderer that a camera could be tested against.
  // It stands 300 m off to the side, where a character with a body would be skipped.
  Animator* bare = MakeAnimated(AssetFromJson<AnimatorController>(kSwing), "Bare");
  bare->transform()->set_position({-300, 0, 0});
  Camera* cam = CameraAt(0);
  rt->RunFrames(15);
  // The curve climbs from 0 to 60 degrees in 0.5 s, which is 120 degrees a second; 15 frames of
  // 1/60 s give 30. The tolerance of 2 degrees is what one frame adds.
  EXPECT_NEAR(ArmAngle(seen), 30.0f, 2.0f) << "in view: posed";
  EXPECT_NEAR(ArmAngle(away), 0.0f, 1e-4f) << "out of view: not posed";
  EXPECT_NEAR(ArmAngle(bare), 30.0f, 2.0f) << "nothing to draw, nothing to tell: posed";
  // Culling must skip the writing and not the clock, or the character would jump to an old pose
  // when it comes back into view.
  EXPECT_NEAR(away->GetCurrentAnimatorStateInfo(0).normalizedTime, seen->GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-5f)
      << "the unseen one plays on";

  // A camera that leaves the layer out does not see it either; turning to the other sees it.
  away->gameObject()->set_layer(9);
  GameObject* other = GameObject::Create("Other");
  other->transform()->set_position({200, 1, -10});
  auto* second = other->AddComponent<Camera>();
  // All layer bits are set except bit 9. This camera stands right in front of "Away", so the mask
  // is the one thing that keeps the character unseen in the next frame.
  second->cullingMask = ~(1 << 9);
  rt->RunFrames(1);
  EXPECT_NEAR(ArmAngle(away), 0.0f, 1e-4f);
  // -1 has all 32 bits set, so layer 9 is drawn again.
  second->cullingMask = -1;
  rt->RunFrames(1);
  // "Seen" was posed all along and both started together, so equal angles mean that the returning
  // character took up the current state time instead of resuming where its pose stopped.
  EXPECT_NEAR(ArmAngle(away), ArmAngle(seen), 0.01f) << "seen again: the pose of its state time, at once";
  // The second camera stays on, but it looks at x = 200 and does not reach the character at 0.
  cam->set_enabled(false);
  const float before = ArmAngle(seen);
  rt->RunFrames(5);
  // Compared exactly: five more frames of the swing would have added about 10 degrees.
  EXPECT_EQ(ArmAngle(seen), before) << "no camera on it any more";
}

// Compares two routes to the same rotation: the angles interpolated and then converted, and the
// direct EvaluateRotation. The 250 degree case catches a shortest-way blend: halfway from -100 to
// 150 the angle is 25, while the short way round, 110 degrees, would pass through -155, facing the
// opposite way.
TEST_F(PoseCullingTest, RotationCurvesGiveTheRotationOfTheirInterpolatedAngles) {
  struct Case {
    const char* name;
    Vector3 from, to;
  };
  // One angle turning (about a fixed axis, also by more than half a circle), none, and several
  // at once (which go through the angles).
  const Case cases[] = {{"x by 60", {0, 0, 0}, {60, 0, 0}},           {"y by 250 behind x 30", {30, -100, 0}, {30, 150, 0}},
                        {"z back by 90", {10, 20, 80}, {10, 20, -10}}, {"still", {15, 25, 35}, {15, 25, 35}},
                        {"all three", {0, 0, 0}, {40, 80, -30}}};
  for (const Case& c : cases) {
    AnimationClip clip;
    ClipCurve curve;
    curve.path = "Body";
    curve.property = ClipProperty::Rotation;
    curve.keys = {{0.0f, c.from}, {1.0f, c.to}};
    clip.curves.push_back(curve);
    // Called once the curve is in the clip, and before anything is evaluated.
    clip.Prepare();
    // -0.5 and 2.0 lie outside the keys, so both routes must also agree before the first key and
    // after the last.
    for (float t : {-0.5f, 0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f, 2.0f}) {
      const Quaternion expected = Quaternion::Euler(clip.curves[0].Evaluate(t));
      Quaternion q;
      // A false return means that the curve has no direct rotation and the caller has to go
      // through the angles. That is accepted for the case that turns all three; a curve with one
      // moving angle, or none, must answer directly.
      if (clip.curves[0].EvaluateRotation(t, q)) {
        EXPECT_LT(Quaternion::Angle(q, expected), 0.01f) << c.name << " at " << t;
      } else {
        EXPECT_STREQ(c.name, "all three") << "only several angles at once need the angles, at " << t;
      }
    }
  }
}

TEST_F(PoseCullingTest, APoseThatHoldsStillIsNotWrittenAgainUntilSomethingElseMovesTheJoint) {
  Animator* a = Character("Customer", 0);
  a->SetBool("go", true);
  rt->RunFrames(3);
  Transform* body = a->transform()->Find("Body");
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // The stamp serves as the trace of a write. Walk yields the same values at any time, so three
  // more frames must leave it as it is.
  const uint64_t stamp = body->SyncStamp();
  rt->RunFrames(3);
  EXPECT_EQ(body->SyncStamp(), stamp) << "the held pose did not touch the transform";

  // Position and rotation are both displaced, because skipping unchanged values must compare with
  // what the joint holds now and not just with what was last written to it.
  body->set_localPosition({4, 4, 4});
  body->set_localRotation(Quaternion::identity());
  rt->RunFrames(1);
  EXPECT_EQ(body->localPosition(), Vector3(0, 1, 0)) << "a joint moved by someone else is posed again";
  EXPECT_NEAR(Quaternion::Angle(body->localRotation(), Quaternion::Euler(10, 20, 30)), 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine::animtest
