/*
 * Turns a linear fraction of time into an eased one. EaseEvaluate settles both ends itself and
 * hands Evaluate only fractions strictly between 0 and 1, so rounding inside a formula cannot
 * shift the start or end of a tween. Evaluate picks the formula by curve, and the bounce curves
 * share one helper. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;         // 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each lifted so that neighbours meet at 1: at t = 2/2.75 the
// second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1. The subtracted offset is the middle of each arc,
// so offset and lift must change together.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    // The Out forms are the In forms turned about the centre: at t = 0.5, u = -0.5 and the result
    // is 0.875, against 0.125 for InCubic.
    case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1.0f; return 1.0f - u * u * u * u; }
    // An even power loses the sign of u, hence the subtraction; the odd powers add instead. Both
    // halves give 0.5 at t = 0.5.
    case Ease::InOutQuart: { if (t < 0.5f) return 8.0f * t * t * t * t; float u = t - 1.0f; return 1.0f - 8.0f * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1.0f; return 1.0f + u * u * u * u * u; }
    case Ease::InOutQuint: { if (t < 0.5f) return 16.0f * t * t * t * t * t; float u = t - 1.0f; return 1.0f + 16.0f * u * u * u * u * u; }
    // The power only falls to about 0.001 at t = 0, so zero needs its own case.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      // The phase shift is 1 plus a quarter of the 0.3 period, which puts the sine at -1 when t =
      // 1 and lets the curve arrive at 1.
      return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
    }
    case Ease::OutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      float u = 2.0f * t - 1.0f;
      constexpr float p = 0.45f, s = p / 4.0f;
      if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p);
      return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p) + 1.0f;
    }
    // Negative until t passes about 0.63: at 0.5 it gives roughly -0.088, the pull back before the
    // move.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: { float u = t - 1.0f; return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f; }
    case Ease::InOutBack: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
      u -= 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
  }
  // Reached only by a value that is no enumerator, such as a zero cast to Ease; it then acts as
  // linear.
  return t;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  return Evaluate(ease, t);
}

}  // namespace engine
