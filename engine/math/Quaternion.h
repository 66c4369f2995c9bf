// Quaternion: a glm quaternion with the engine-style helpers. Angles are degrees at this API.
// Euler angles follow the mobile-engine convention: applied Z, then X, then Y (R = Ry * Rx * Rz).
#pragma once

#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Quaternion : glm::quat {
  using glm::quat::quat;
  Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
  Quaternion(const glm::quat& q) : glm::quat(q) {}  // NOLINT: implicit by design
  /// Component order x, y, z, w like the engine we mimic (glm's own constructor takes w first).
  static Quaternion FromXYZW(float x, float y, float z, float w) { return glm::quat(w, x, y, z); }

  static Quaternion identity() { return {}; }
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  /// Rotation whose forward (+Z) looks along `forward` and whose up is as close to `up` as possible.
  /// A zero forward gives identity.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }
  /// Angle in degrees between two rotations, 0 .. 180.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(glm::quat(a), glm::quat(b)); }

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Vector3 operator*(const Vector3& v) const { return glm::quat(*this) * glm::vec3(v); }
  Quaternion operator*(const Quaternion& o) const { return glm::quat(*this) * glm::quat(o); }
};

}  // namespace engine
