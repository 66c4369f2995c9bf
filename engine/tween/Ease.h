// Easing curves for tweens: f(0) = 0 and f(1) = 1 exactly; Back and Elastic curves overshoot in
// between. OutQuad is the default of new tweens. Pure functions, any thread.
#pragma once

namespace engine {

enum class Ease {
  Linear = 1,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

/// The eased value of t in 0..1 (t is clamped).
float EaseEvaluate(Ease ease, float t);

}  // namespace engine
