// Scalar helpers with the mobile-engine semantics (degrees, float, halves round to even).
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::Mathf {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the gap between 1 and the next float; far too small as a general
// tolerance.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works with a above b too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends give 0
// instead of a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
/// Rounds to the nearest integer; a value exactly half-way goes to the even neighbour (2.5 -> 2).
inline int32_t RoundToInt(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline float Round(float v) { return std::nearbyint(v); }
// Rounds down for negatives too, unlike a plain cast: -0.5 gives -1. The result must fit int32_t.
inline int32_t FloorToInt(float v) { return static_cast<int32_t>(std::floor(v)); }
inline int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }
// Zero counts as positive.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline bool Approximately(float a, float b) {
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  // The tolerance grows with the larger value: about 0.001 at 1000. Near zero the fixed floor
  // takes over, so even 1e-30 is not approximately 0.
  return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}
// floor makes negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2, where fmod would give -1. The
// clamp catches rounding past either end.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - std::fabs(t - length);
}
/// Critically damped spring towards target; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

}  // namespace engine::Mathf
