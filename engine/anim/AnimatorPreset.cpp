/*
 * Applies scene-authored start values in a fixed order: the listed children are shown first, then
 * the Animator gets its bools and layer weights, and only then is it advanced, so the time stepped
 * through already plays under those values.
 */
#include "engine/anim/AnimatorPreset.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void AnimatorPreset::Start() {
  for (const auto& path : show) {
    if (Transform* t = transform()->Find(path)) t->gameObject()->SetActive(true);
    else Debug::LogWarning(std::string(kShortName) + ".Start: '" + gameObject()->name() + "' has no child '" + path + "'");
  }
  auto* animator = GetComponent<Animator>();
  if (!animator) {
    Debug::LogWarning(std::string(kShortName) + ".Start: '" + gameObject()->name() + "' has no Animator");
    return;
  }
  for (const auto& name : bools) animator->SetBool(name, true);
  for (const auto& lw : layerWeights) {
    int32_t index = animator->GetLayerIndex(lw.layer);
    if (index < 0) Debug::LogWarning(std::string(kShortName) + ".Start: '" + gameObject()->name() + "' has no layer '" + lw.layer + "'");
    else animator->SetLayerWeight(index, lw.weight);
  }
  // A start time of 0.25 gives steps of 0.1, 0.1 and about 0.05; zero or below leaves the animator
  // where it is.
  if (startTime > 0.0f) {
    // Step at most a tenth of a second at a time, so transitions fire as they would in play.
    for (float left = startTime; left > 0.0f; left -= 0.1f) animator->Evaluate(left < 0.1f ? left : 0.1f);
  }
}

}  // namespace engine
