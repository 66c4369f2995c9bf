/*
 * Shakes a vector by walking through a list of offsets around its start value. Startup reads the
 * start and draws the random offsets once, and Apply interpolates between them, so a restarted
 * shake repeats the same path.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
                       Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
    : Tween(duration),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _strength(strength),
      _vibrato(std::max(vibrato, 1)),
      _randomness(std::clamp(randomness, 0.0f, 180.0f)),
      _snapping(snapping),
      _fadeOut(fadeOut) {
  // Apply spreads the offsets evenly over the eased fraction, so another ease would bunch the
  // moves together.
  SetEase(Ease::Linear);
}

void ShakeTween::Startup() {
  _start = _getter();
  // With vibrato 10 over 0.5 seconds this gives 5 moves: four offsets and the return to zero. The
  // minimum of 2 also keeps the fade's divisor above zero.
  int moves = std::max(2, static_cast<int>(std::lround(_vibrato * durationInternal())));
  _offsets.clear();
  // Directions alternate (180 degrees apart), turned by up to `randomness` each time.
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < moves - 1; ++i) {
    if (i > 0) angle = angle - 180.0f + Random::Range(-_randomness, _randomness);
    // For 5 moves the scales are 1, 0.75, 0.5 and 0.25.
    float scale = _fadeOut ? static_cast<float>(moves - 1 - i) / static_cast<float>(moves - 1) : 1.0f;
    float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    Vector3 off;
    if (_randomness == 0.0f) {
      off = _strength * sign;  // plain back-and-forth along the strength
    } else {
      float rad = angle * Mathf::Deg2Rad;
      off = Vector3(_strength.x * std::cos(rad), _strength.y * std::sin(rad), _strength.z * sign);
    }
    _offsets.push_back(off * scale);
  }
  _offsets.push_back(Vector3::zero());
}

void ShakeTween::Apply(float e, int) {
  if (_offsets.empty()) return;
  Vector3 v;
  if (e >= 1.0f) {
    v = _start;
  } else {
    // Piecewise linear: from the start to offset 0, then offset to offset.
    float f = e * static_cast<float>(_offsets.size());
    // Rounding can lift f to the size itself when e is just below 1; the cap keeps the index
    // valid.
    int i = std::min(static_cast<int>(f), static_cast<int>(_offsets.size()) - 1);
    float local = f - static_cast<float>(i);
    Vector3 from = i == 0 ? Vector3::zero() : _offsets[i - 1];
    v = _start + Vector3::LerpUnclamped(from, _offsets[i], local);
  }
  if (_snapping) v = TweenSnap(v);
  _setter(v);
}

}  // namespace engine
