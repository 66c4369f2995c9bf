// The animator: parameters, transitions, state behaviours, layers and clips on transforms.
#include "engine/anim/AnimTestUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::animtest {
namespace {

using Lines = std::vector<std::string>;

// Idle <-> Walk on "isWalking", Panic from any state on "isPanicking", a one-shot "Wave" on a
// trigger; every state carries the probe behaviour.
const char* kCharacter = R"({"$type": "Engine.AnimatorController",
  "parameters": [{"name": "isWalking", "type": "Bool"}, {"name": "isPanicking", "type": "Bool"},
                 {"name": "go", "type": "Trigger"}, {"name": "mood", "type": "Int", "defaultInt": 2},
                 {"name": "pace", "type": "Float", "defaultFloat": 0.5}],
  "layers": [{"name": "Base", "stateMachine": {"defaultState": "Idle",
    "states": [
      {"name": "Idle", "behaviours": ["Tests.Anim.ProbeBehaviour"],
       "transitions": [{"destination": "Walk", "conditions": [{"mode": "If", "parameter": "isWalking"}]},
                       {"destination": "A", "conditions": [{"mode": "If", "parameter": "go"}]}]},
      {"name": "Walk", "behaviours": ["ProbeBehaviour"],
       "transitions": [{"destination": "Idle", "conditions": [{"mode": "IfNot", "parameter": "isWalking"}]}]},
      {"name": "Panic", "behaviours": ["Tests.Anim.ProbeBehaviour"],
       "transitions": [{"destination": "Idle", "conditions": [{"mode": "IfNot", "parameter": "isPanicking"}]}]},
      {"name": "A", "behaviours": ["Tests.Anim.ProbeBehaviour"],
       "transitions": [{"destination": "B", "conditions": [{"mode": "If", "parameter": "go"}]}]},
      {"name": "B", "behaviours": ["Tests.Anim.ProbeBehaviour"]}],
    "anyStateTransitions": [{"destination": "Panic", "conditions": [{"mode": "If", "parameter": "isPanicking"}]}]}}]})";

// Runs whole frames instead of calling Evaluate, which also proves that the runtime updates the
// animator by itself. The probe behaviours write each enter and exit to Seen(), which the fixture
// clears before each test.
TEST_F(AnimTest, ABoolWalksTheCharacterAndBackWithEachEnterAndExitOnceInOrder) {
  auto controller = AssetFromJson<AnimatorController>(kCharacter);
  ASSERT_TRUE(controller);
  Animator* a = MakeAnimated(controller);
  rt->RunFrames(3);  // the animator runs in the frame without being asked
  // Three frames give one line: the default state is entered once and later frames only update it.
  EXPECT_EQ(Seen(), (Lines{"enter Idle on Customer layer 0"}));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // A state answers to its short name and to the name with its layer in front.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base.Idle"));

  a->SetBool("isWalking", true);
  rt->RunFrames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  a->SetBool("isWalking", false);
  rt->RunFrames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // These transitions have no duration, so the old state is left before the new one is entered. A
  // cross-fade reverses that order, as the cross-fade test below shows.
  EXPECT_EQ(Seen(), (Lines{"enter Idle on Customer layer 0", "exit Idle on Customer layer 0",
                           "enter Walk on Customer layer 0", "exit Walk on Customer layer 0",
                           "enter Idle on Customer layer 0"}));

  // Disabled, the animator keeps its state and does not move on.
  a->set_enabled(false);
  // The write is accepted while the animator is disabled and waits there: after enabling, a single
  // frame is enough to reach Walk.
  a->SetBool("isWalking", true);
  rt->RunFrames(3);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->set_enabled(true);
  rt->RunFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

// The same trigger guards Idle -> A and A -> B, so a trigger that survived its first use would
// carry the character on to B.
TEST_F(AnimTest, ATriggerFiresOneTransitionAndIsUsedUp) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kCharacter));
  a->Evaluate(0.1f);
  a->SetTrigger("go");
  // One step takes one transition: Idle -> A uses up "go", and the next step finds it unset and
  // stays in A.
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
  EXPECT_FALSE(a->GetBool("go")) << "the transition that tested the trigger resets it";
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A")) << "A -> B needs a second trigger";
  a->SetTrigger("go");
  // Set and reset between two steps leaves no trace, as conditions are tested only when the
  // animator is evaluated.
  a->ResetTrigger("go");
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
  a->SetTrigger("go");
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  // A trigger no transition tests stays set until one does.
  a->SetTrigger("go");
  // B has no transitions of its own and the any-state one tests isPanicking, so nothing consumes
  // "go" here.
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetBool("go"));
}

// isPanicking stays true while Panic plays, so the any-state condition holds in each of these
// steps. The transition must be skipped while its destination is already the current state, or
// Panic would start again every time.
TEST_F(AnimTest, AnAnyStateTransitionLeavesEveryStateAndDoesNotRestartItsOwn) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kCharacter));
  a->SetBool("isWalking", true);
  a->Evaluate(0.1f);
  a->Evaluate(0.1f);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  a->SetBool("isPanicking", true);
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Panic"));
  a->Evaluate(0.5f);
  a->Evaluate(0.5f);
  // Panic has no clip and counts as 1 s long, so 0.5 + 0.5 gives 1.0. The 0.1 s step that entered
  // Panic adds nothing to its time. A restart would have put the time back to 0.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-5f) << "Panic kept playing";
  EXPECT_EQ(std::count(Seen().begin(), Seen().end(), "enter Panic on Customer layer 0"), 1);
  a->SetBool("isPanicking", false);
  // isWalking is still true, yet the step ends in Idle: one Evaluate goes from Panic to Idle, and
  // Idle -> Walk would need another.
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Game code may repeat a bad write each frame, so a warning comes once for each name and the write
// is dropped.
TEST_F(AnimTest, UnknownParametersAndWrongTypesAreWarnedAboutOncePerName) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kCharacter));
  ScopedLogCapture log;
  a->SetBool("isWlaking", true);
  a->SetBool("isWlaking", true);
  EXPECT_FALSE(a->GetBool("isWlaking"));
  // The hash leads to the same unknown parameter as the name, so it must not bring a second
  // warning.
  a->SetBool(Animator::StringToHash("isWlaking"), true);
  a->SetFloat("isWalking", 1.0f);
  a->SetFloat("isWalking", 2.0f);
  EXPECT_FALSE(a->GetBool("isWalking")) << "a refused write changes nothing";
  EXPECT_EQ(log->Count("Animator.SetBool: parameter 'isWlaking' does not exist on 'Customer'"), 1) << log->Dump();
  EXPECT_EQ(log->Count("Animator.SetFloat: parameter 'isWalking' of 'Customer' is a Bool, not a Float"), 1)
      << log->Dump();
  // Six faulty calls, counting the read of the unknown bool and the write by hash, leave just two
  // lines: one for the missing name and one for the wrong type.
  EXPECT_EQ(log->lines.size(), 2u) << log->Dump();
  EXPECT_EQ(log->lines[0].level, LogLevel::Warning);
}

TEST_F(AnimTest, HashAndNameReachTheSameParameterOfEveryType) {
  // The top bit of this value is set, so it becomes negative as an int32_t. A negative hash is
  // therefore valid and cannot serve as a mark for "none".
  EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int32_t>(0xCBF43926u)) << "CRC-32, stable across runs";
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kCharacter));
  // No Evaluate has run yet, so the first access has to make the controller's default values
  // available.
  EXPECT_EQ(a->GetInteger("mood"), 2);
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("pace")), 0.5f) << "defaults apply before the first frame";

  a->SetBool(Animator::StringToHash("isWalking"), true);
  EXPECT_TRUE(a->GetBool("isWalking"));
  a->SetFloat("pace", 3.25f);
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("pace")), 3.25f);
  a->SetInteger(Animator::StringToHash("mood"), -4);
  EXPECT_EQ(a->GetInteger("mood"), -4);
  a->SetTrigger(Animator::StringToHash("go"));
  // GetBool also reads a trigger, which is how these tests see whether it is still set.
  EXPECT_TRUE(a->GetBool("go"));
  a->ResetTrigger("go");
  EXPECT_FALSE(a->GetBool(Animator::StringToHash("go")));
}

// Walks the parameter list while writing to the animator, so a write must change only the value
// and leave the list being iterated intact.
TEST_F(AnimTest, EveryBoolParameterCanBeSwitchedOffByWalkingTheParameterList) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kCharacter));
  // Two bools, one trigger, one int and one float; the type test in the loop keeps SetBool away
  // from the last three.
  ASSERT_EQ(a->parameterCount(), 5);
  a->SetBool("isWalking", true);
  a->SetBool("isPanicking", true);
  for (const auto& p : a->parameters()) {
    EXPECT_EQ(p.nameHash, Animator::StringToHash(p.name));
    if (p.type == AnimatorControllerParameterType::Bool) a->SetBool(p.name, false);
  }
  EXPECT_FALSE(a->GetBool("isWalking"));
  EXPECT_FALSE(a->GetBool("isPanicking"));

  // Without parameters (or without a controller) the walk has nothing to do.
  Animator* bare = MakeAnimated(AssetFromJson<AnimatorController>(
      R"({"$type": "Engine.AnimatorController", "layers": [{"name": "Base"}]})"), "Bare");
  EXPECT_EQ(bare->parameterCount(), 0);
  EXPECT_TRUE(bare->parameters().empty());
  // Clearing the controller shows at once in the queries, without Rebind or Evaluate: a count of 0
  // and a layer index of -1.
  bare->controller = nullptr;
  EXPECT_EQ(bare->parameterCount(), 0);
  EXPECT_EQ(bare->GetLayerIndex("Base"), -1);
}

// A base layer that bobs the body between y 0 and 1, and a "Carry" override layer that holds
// the body's y at 2 and its arms out (scale x 3).
const char* kLayered = R"({"$type": "Engine.AnimatorController",
  "parameters": [{"name": "hold", "type": "Bool"}],
  "layers": [
    {"name": "Base", "stateMachine": {"states": [{"name": "Bob", "clip": {"$type": "Engine.AnimationClip",
       "length": 1, "loop": true, "curves": [{"path": "Body", "property": "position", "axes": "y",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0, 0]}]}]}}]}},
    {"name": "Carry", "defaultWeight": 0, "stateMachine": {"states": [{"name": "Hold", "clip": {"$type": "Engine.AnimationClip",
       "length": 1, "curves": [
         {"path": "Body", "property": "position", "axes": "y", "keys": [{"time": 0, "value": [0, 2, 0]}]},
         {"path": "Body", "property": "scale", "axes": "x", "keys": [{"time": 0, "value": [3, 0, 0]}]}]}}]}}]})";

// The base layer's clip moves only y, so x and z show whether sampling writes back whole vectors
// or just the named axes. Carry has weight 0 here and leaves y alone.
TEST_F(AnimTest, ClipKeysAreSampledLinearlyAtTheirTimesAndLoop) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kLayered));
  Transform* body = a->transform()->Find("Body");
  // Uneven values that no key contains, so an axis overwritten by mistake would be noticed.
  body->set_localPosition({5, 7, 9});
  struct Case {
    float step;
    float y;
  };
  // Cumulative time: 0.25, 0.5, 0.75, 1.25 (looped), 1.5
  for (Case c : {Case{0.25f, 0.5f}, Case{0.25f, 1.0f}, Case{0.25f, 0.5f}, Case{0.5f, 0.5f}, Case{0.25f, 1.0f}}) {
    // At 1.25 s the loop is 0.25 s in, half way between the keys at 0 (y 0) and 0.5 (y 1), which
    // gives 0.5. At 0.75 s the body is on its way down and is at 0.5 as well.
    a->Evaluate(c.step);
    EXPECT_NEAR(body->localPosition().y, c.y, 1e-4f);
  }
  EXPECT_FLOAT_EQ(body->localPosition().x, 5.0f) << "axes the clip does not name stay as they are";
  EXPECT_FLOAT_EQ(body->localPosition().z, 9.0f);
  // Normalized time keeps counting across loops: the steps add up to 1.5 s of a 1 s clip, and it
  // is not wrapped to 0.5.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f);

  // A clip that does not loop holds its last key.
  auto once = AssetFromJson<AnimationClip>(R"({"$type": "Engine.AnimationClip", "length": 2,
      "curves": [{"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]}]})");
  // ApplyClip needs no Animator. The empty path in the curve means the given transform itself, not
  // a child.
  GameObject* door = GameObject::Create("Door");
  ApplyClip(*once, 1.0, door->transform());
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 45.0f, 1e-3f);
  // 7 s lies past the 2 s clip, so the time is held at the end and the last key's 90 degrees stay.
  // At 1 s the same curve gave 45.
  ApplyClip(*once, 7.0, door->transform());
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

// Carry sets y, which the base layer also sets, and a scale, which the base layer does not touch.
// The two cases take their starting value from different places.
TEST_F(AnimTest, AnOverrideLayerIsFoundByNameAndBlendsInByItsWeight) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kLayered));
  Transform* body = a->transform()->Find("Body");
  int32_t carry = a->GetLayerIndex("Carry");
  EXPECT_EQ(carry, 1);
  EXPECT_EQ(a->GetLayerIndex("Base"), 0);
  // Layer names are compared with case, and an unknown one gives -1.
  EXPECT_EQ(a->GetLayerIndex("carry"), -1);
  EXPECT_EQ(a->layerCount(), 2);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(carry), 0.0f);
  // The write is ignored, because a base layer below 1 would leave the upper layers without a full
  // pose to blend over.
  a->SetLayerWeight(0, 0.0f);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f) << "the first layer always weighs 1";

  struct Case {
    float weight;
    float y;       // the base layer is at y 1 (t = 0.5) each time
    float scaleX;  // bind-time scale 1, the carry pose 3
  };
  // Brings the base layer to the top of its bob, y 1, before the first case.
  a->Evaluate(0.5f);
  // At weight 0.5 y goes from 1 half way to 2, giving 1.5, and the scale from 1 half way to 3,
  // giving 2. The last case returns to weight 0 and must find scale 1 again, so each blend has to
  // start from the bind-time value and not from the result of the previous step.
  for (Case c : {Case{0.0f, 1.0f, 1.0f}, Case{1.0f, 2.0f, 3.0f}, Case{0.5f, 1.5f, 2.0f}, Case{0.0f, 1.0f, 1.0f}}) {
    a->SetLayerWeight(carry, c.weight);
    a->Evaluate(1.0f);  // a whole loop: the base layer is back at t = 0.5
    EXPECT_NEAR(body->localPosition().y, c.y, 1e-4f) << "weight " << c.weight;
    EXPECT_NEAR(body->localScale().x, c.scaleX, 1e-4f) << "weight " << c.weight;
  }
}

// The additive clip starts at 3, not 0, to tell a change from an absolute value: adding half of
// the sampled 4 would give y 3, while adding half of its change gives 1.5.
TEST_F(AnimTest, AnAdditiveLayerAddsItsClipsChangeFromTheFirstKeyByItsWeight) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(R"({"$type": "Engine.AnimatorController",
    "layers": [
      {"name": "Base", "stateMachine": {"states": [{"name": "Stand", "clip": {"$type": "Engine.AnimationClip",
         "length": 1, "curves": [{"path": "Body", "property": "position", "axes": "y", "keys": [{"time": 0, "value": [0, 1, 0]}]}]}}]}},
      {"name": "Lean", "defaultWeight": 0.5, "blendingMode": "Additive", "stateMachine": {"states": [{"name": "Lean",
         "clip": {"$type": "Engine.AnimationClip", "length": 1, "curves": [{"path": "Body", "property": "position", "axes": "y",
         "keys": [{"time": 0, "value": [0, 3, 0]}, {"time": 1, "value": [0, 5, 0]}]}]}}]}}]})"));
  a->Evaluate(0.5f);
  // 1 from the base, plus half of the lean's change so far (4 - 3).
  EXPECT_NEAR(a->transform()->Find("Body")->localPosition().y, 1.5f, 1e-4f);
}

// Both clips hold one fixed x, 0 for Idle and 4 for Walk, so the body's x divided by 4 is the
// progress of the fade.
TEST_F(AnimTest, ACrossFadeEntersTheNewStateAtOnceAndLeavesTheOldOneWhenItEnds) {
  auto controller = AssetFromJson<AnimatorController>(R"({"$type": "Engine.AnimatorController",
    "parameters": [{"name": "isWalking", "type": "Bool"}],
    "layers": [{"name": "Base", "stateMachine": {"states": [
      {"name": "Idle", "behaviours": ["Tests.Anim.ProbeBehaviour"], "clip": {"$type": "Engine.AnimationClip", "length": 1,
        "curves": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
       "transitions": [{"destination": "Walk", "duration": 0.4, "conditions": [{"mode": "If", "parameter": "isWalking"}]}]},
      {"name": "Walk", "behaviours": ["Tests.Anim.ProbeBehaviour"], "clip": {"$type": "Engine.AnimationClip", "length": 1,
        "curves": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [4, 0, 0]}]}]},
       "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 0.5}]}]}}]})");
  Animator* a = MakeAnimated(controller);
  Transform* body = a->transform()->Find("Body");
  a->SetBool("isWalking", true);
  // Enters Idle and starts the fade in the same step. That step adds nothing to the fade, so its
  // 0.4 s count from the next Evaluate.
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->IsInTransition(0));
  // While fading, the state being left is still the current one and the destination is the next
  // one. Code that asks only for the current state sees Walk when the fade is over.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));
  // Walk is entered while Idle has not been left yet, so for the length of the fade both
  // behaviours are active.
  EXPECT_EQ(Seen(), (Lines{"enter Idle on Customer layer 0", "enter Walk on Customer layer 0"}));
  a->Evaluate(0.2f);
  // 0.2 of 0.4 s is half, and half way from x 0 to x 4 is 2.
  EXPECT_NEAR(body->localPosition().x, 2.0f, 1e-4f) << "half way through the fade";
  a->Evaluate(0.2f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_NEAR(body->localPosition().x, 4.0f, 1e-4f);
  EXPECT_EQ(Seen().back(), "exit Idle on Customer layer 0");
  // Walk has played 0.4 of 1 s; its exit time of 0.5 comes after another 0.1 s, not before.
  a->Evaluate(0.05f);
  // 0.4 + 0.05 is 0.45, still short of the exit time of 0.5; the time spent in the fade counts
  // towards it.
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // 0.55 passes the exit time. This transition has no conditions and no duration, so Idle is
  // current again within the same step.
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

/// Swaps its animator's controller for another one when its state is left.
class SwapBehaviour : public StateMachineBehaviour {
 public:
  ENGINE_CLASS_NAME("Tests.Anim.SwapBehaviour")
  static inline std::shared_ptr<AnimatorController> next;
  // Runs from inside the animator's own transition. Assigning the controller may drop the last
  // reference to the one whose states are being stepped through, so after this callback the
  // animator must not go on with the old states. `next` has to be set before the state is left.
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int32_t) override {
    a.controller = next;
    a.Rebind();
  }
};

// Guards against an animator that finishes a transition in a controller its behaviour has just
// replaced.
TEST_F(AnimTest, ABehaviourMayRebindItsAnimatorInTheMiddleOfATransition) {
  // The fixture registers only the probe behaviour. This one must be known before the JSON that
  // names it is read.
  StateMachineBehaviour::Register<SwapBehaviour>();
  SwapBehaviour::next = AssetFromJson<AnimatorController>(kCharacter);
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(R"({"$type": "Engine.AnimatorController",
    "parameters": [{"name": "go", "type": "Trigger"}],
    "layers": [{"name": "Base", "stateMachine": {"states": [
      {"name": "First", "behaviours": ["Tests.Anim.SwapBehaviour"],
       "transitions": [{"destination": "Second", "conditions": [{"mode": "If", "parameter": "go"}]}]},
      {"name": "Second", "behaviours": ["Tests.Anim.ProbeBehaviour"]}]}}]})"));
  a->Evaluate(0.1f);
  a->SetTrigger("go");
  a->Evaluate(0.1f);  // leaving First swaps the controller: Second is never entered
  a->Evaluate(0.1f);
  EXPECT_EQ(a->controller, SwapBehaviour::next);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // First carries no probe, so it adds no line. An "enter Second" here would mean the old
  // transition was carried on after the swap.
  EXPECT_EQ(Seen(), (Lines{"enter Idle on Customer layer 0"}));
  // The static pointer would otherwise keep the controller alive beyond this test and its runtime.
  SwapBehaviour::next.reset();
}

// Play needs no transition: B is reached from Idle although the controller only leads there
// through A.
TEST_F(AnimTest, PlayJumpsToAStateAndWarnsOnceAboutUnknownOnes) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kCharacter));
  a->Evaluate(0.1f);
  a->Play("B");
  // The jump happens inside Play, with the exit and enter calls, and does not wait for the next
  // Evaluate.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_EQ(Seen(), (Lines{"enter Idle on Customer layer 0", "exit Idle on Customer layer 0", "enter B on Customer layer 0"}));
  ScopedLogCapture log;
  a->Play("Nowhere", 0);
  a->Play("Nowhere", 0);
  EXPECT_EQ(log->Count("Animator.Play: 'Customer' has no state 'Nowhere' in layer 0"), 1) << log->Dump();
  // A Play that finds no state leaves the current one running.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

// ---- loading ----------------------------------------------------------------------------------

TEST_F(AnimFileTest, AControllerFileLoadsWithAClearErrorForATransitionToAnUnknownState) {
  // Opened before the load, because the transition is checked while the file is being read.
  ScopedLogCapture log;
  auto controller = Resources::Load<AnimatorController>("Anim/Customer");
  ASSERT_TRUE(controller);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "AnimatorController 'Anim/Customer': layer 'Base' state 'Idle' transition 0: no state "
                            "named 'Wlak'; the transition is left out"))
      << log->Dump();
  // One bad transition gives one error, and the rest of the controller loads without further
  // messages.
  EXPECT_EQ(log->lines.size(), 1u) << log->Dump();
  ASSERT_EQ(controller->layers.size(), 2u);
  EXPECT_EQ(controller->layers[0].stateMachine.states.size(), 3u);
  ASSERT_EQ(controller->layers[0].stateMachine.states[0].transitions.size(), 1u) << "the good transition stays";
  ASSERT_TRUE(controller->layers[0].stateMachine.states[1].clip);
  EXPECT_TRUE(controller->layers[0].stateMachine.states[1].clip->loop);

  // Built by hand, since this fixture does not derive from AnimTest and has no MakeAnimated.
  GameObject* go = GameObject::Create("Customer");
  GameObject::Create("Body")->transform()->SetParent(go->transform(), false);
  auto* a = go->AddComponent<Animator>();
  a->controller = controller;
  // Read before any frame has run, so the value is the default from the file.
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
  EXPECT_EQ(a->GetLayerIndex("Carry"), 1);
  a->SetBool("isEating", true);
  // The loaded controller also has to work in the frame loop: the bool set above leads to Eat
  // within two frames.
  rt->RunFrames(2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Eat"));
}

}  // namespace
}  // namespace engine::animtest
