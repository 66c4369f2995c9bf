// AnimatorPreset: the bools, layer weights, shown children and head start an animator begins with.
#include "engine/anim/AnimTestUtil.h"
#include "engine/anim/AnimatorPreset.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace engine::animtest {
namespace {

// Checks that the values on an AnimatorPreset reach the Animator beside it within the first frame,
// and that names it cannot find are logged while the rest still apply. Both tests share this
// controller: Walk has no way back to Idle, and Carry starts at weight 0, so a weight of 1 can
// only come from the preset.
const char* kController = R"({"$type": "Engine.AnimatorController",
  "parameters": [{"name": "isWalking", "type": "Bool"}, {"name": "isEating", "type": "Bool"}],
  "layers": [{"name": "Base", "stateMachine": {"defaultState": "Idle", "states": [
      {"name": "Idle", "transitions": [{"destination": "Walk", "conditions": [{"mode": "If", "parameter": "isWalking"}]}]},
      {"name": "Walk", "clip": {"$type": "Engine.AnimationClip", "length": 1, "loop": true, "curves": []}}]}},
    {"name": "Carry", "defaultWeight": 0, "stateMachine": {"states": [{"name": "Hold"}]}}]})";

TEST_F(AnimTest, APresetStartsTheAnimatorWithItsBoolsLayerWeightsAndShownChildren) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kController));
  GameObject* tray = GameObject::Create("Tray");
  tray->transform()->SetParent(a->transform(), false);
  // Hidden first, so that finding it active later proves the preset showed it.
  tray->SetActive(false);
  auto* preset = a->gameObject()->AddComponent<AnimatorPreset>();
  preset->bools = {"isWalking"};
  preset->layerWeights = {{"Carry", 1.0f}};
  preset->show = {"Tray"};
  // Walk's clip is 1 s long, so its normalized time equals the seconds played. One frame at 60 per
  // second would give only about 0.017, so a value above 0.3 needs the head start.
  preset->startTime = 0.55f;
  rt->RunFrames(1);
  EXPECT_TRUE(a->GetBool("isWalking"));
  EXPECT_FALSE(a->GetBool("isEating"));
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
  EXPECT_TRUE(tray->activeSelf());
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk")) << "the head start already walks";
  // Half a second of head start plus this frame: copies with other start times move out of step.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
}

// Each list mixes in or consists of a name that does not exist. The unknown bool stands before the
// good one, so isEating is only set if the preset carries on after a miss.
TEST_F(AnimTest, APresetNamingWhatTheObjectLacksWarnsAndSetsTheRest) {
  Animator* a = MakeAnimated(AssetFromJson<AnimatorController>(kController));
  auto* preset = a->gameObject()->AddComponent<AnimatorPreset>();
  preset->bools = {"isFlying", "isEating"};
  preset->layerWeights = {{"Juggle", 1.0f}};
  preset->show = {"Hat"};
  ScopedLogCapture log;
  rt->RunFrames(1);
  EXPECT_TRUE(a->GetBool("isEating"));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "AnimatorPreset.Start: 'Customer' has no layer 'Juggle'")) << log->Dump();
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "AnimatorPreset.Start: 'Customer' has no child 'Hat'")) << log->Dump();
  bool flyingWarned = false;
  // Only the parameter name is searched for, because this warning is worded by the animator and
  // not by the preset.
  for (const auto& line : log->lines) flyingWarned |= line.text.find("isFlying") != std::string::npos;
  EXPECT_TRUE(flyingWarned) << "the animator warns about the unknown bool: " << log->Dump();

  // Without an Animator there is nothing to apply the bools to, so the preset must report that and
  // not reach through a null pointer. The same log capture is still open here.
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<AnimatorPreset>()->bools = {"isWalking"};
  rt->RunFrames(1);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "AnimatorPreset.Start: 'Bare' has no Animator")) << log->Dump();
}

}  // namespace
}  // namespace engine::animtest
