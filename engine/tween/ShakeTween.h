// Shake: a value thrown around its start in `vibrato` moves per second, each at most `strength`
// per axis (shrinking towards the end with fadeOut), then back to the start exactly at the end.
// randomness (degrees, 0..180) turns each move's direction away from the plain back-and-forth.
// Main thread only.
#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

class ShakeTween : public Tween {
 public:
  ShakeTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
             Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut);

 protected:
  void Startup() override;
  void Apply(float e, int loop) override;

 private:
  std::function<Vector3()> _getter;
  std::function<void(const Vector3&)> _setter;
  Vector3 _strength;
  int _vibrato;
  float _randomness;
  bool _snapping;
  bool _fadeOut;
  Vector3 _start;
  std::vector<Vector3> _offsets;  ///< key points relative to the start; the last is zero
};

}  // namespace engine
