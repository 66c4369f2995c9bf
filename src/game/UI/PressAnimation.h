// The press animation of the game's panel buttons: the button's scale dips to `scale` over 0.25 s
// (in-back) and returns to 1 over 0.25 s (out-back); a new press first completes a running one.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Tramwick::UI {

inline void PlayPressAnimation(engine::Transform* t, float scale) {
  if (!t) return;
  engine::tween::Kill(t, true);
  auto seq = engine::tween::NewSequence();
  auto down = engine::tween::DOScale(t, scale, 0.25f);
  down->SetEase(engine::Ease::InBack);
  auto up = engine::tween::DOScale(t, 1.0f, 0.25f);
  up->SetEase(engine::Ease::OutBack);
  seq->Append(down).Append(up);
  seq->SetTarget(t);
}

}  // namespace Tramwick::UI
