// Vector2, Vector3 and Vector4: glm vectors with the static helpers a mobile engine offers.
// Plain values, no ownership, any thread. Arithmetic comes from glm; results convert back
// implicitly, so `Vector3 c = a + b;` works. Coordinates are left-handed: +X right, +Y up,
// +Z forward.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

struct Vector2 : glm::vec2 {
  using glm::vec2::vec2;
  constexpr Vector2() : glm::vec2(0.0f) {}
  constexpr Vector2(const glm::vec2& v) : glm::vec2(v) {}  // NOLINT: implicit by design

  float magnitude() const { return glm::length(glm::vec2(*this)); }
  float sqrMagnitude() const { return glm::length2(glm::vec2(*this)); }
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(*this / m) : Vector2();
  }

  static Vector2 zero() { return {0.0f, 0.0f}; }
  static Vector2 one() { return {1.0f, 1.0f}; }
  static float Distance(const Vector2& a, const Vector2& b) { return glm::distance(glm::vec2(a), glm::vec2(b)); }
  static float Dot(const Vector2& a, const Vector2& b) { return glm::dot(glm::vec2(a), glm::vec2(b)); }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  std::string ToString() const;
};

struct Vector3 : glm::vec3 {
  using glm::vec3::vec3;
  constexpr Vector3() : glm::vec3(0.0f) {}
  constexpr Vector3(const glm::vec3& v) : glm::vec3(v) {}  // NOLINT: implicit by design
  constexpr Vector3(const Vector2& v) : glm::vec3(v.x, v.y, 0.0f) {}  // NOLINT

  float magnitude() const { return glm::length(glm::vec3(*this)); }
  float sqrMagnitude() const { return glm::length2(glm::vec3(*this)); }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(*this / m) : Vector3();
  }
  operator Vector2() const { return {x, y}; }  // NOLINT: drops z like the engine we mimic

  static Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  static float Distance(const Vector3& a, const Vector3& b) { return glm::distance(glm::vec3(a), glm::vec3(b)); }
  static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(glm::vec3(a), glm::vec3(b)); }
  static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(glm::vec3(a), glm::vec3(b)); }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return glm::vec3(a) * glm::vec3(b); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  /// Moves `current` towards `target` by at most `maxDistanceDelta`, never overshooting.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  /// Unsigned angle in degrees between two directions.
  static float Angle(const Vector3& from, const Vector3& to);
  static Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(glm::vec3(a), glm::vec3(b)); }
  static Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(glm::vec3(a), glm::vec3(b)); }
  std::string ToString() const;
};

struct Vector4 : glm::vec4 {
  using glm::vec4::vec4;
  constexpr Vector4() : glm::vec4(0.0f) {}
  constexpr Vector4(const glm::vec4& v) : glm::vec4(v) {}  // NOLINT
};

struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine
