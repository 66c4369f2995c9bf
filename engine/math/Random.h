// The one seedable random source of the game. Main thread only. A headless run seeded with
// --seed is reproducible because every random decision goes through here.
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>

namespace engine::Random {

void InitState(uint32_t seed);
uint32_t Seed();
/// Uniform float in the closed range [min, max] (order of the bounds does not matter).
float Range(float min, float max);
/// Uniform int in the half-open range [min, max); returns min when max <= min.
int32_t Range(int32_t min, int32_t max);
/// Uniform float in [0, 1].
float value();
/// Uniform point inside the unit circle.
Vector2 insideUnitCircle();
Vector3 insideUnitSphere();
Vector3 onUnitSphere();

}  // namespace engine::Random
