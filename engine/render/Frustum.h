// View frustum tests: the six planes of a camera (normals pointing inside) and the sphere and
// box tests the renderer and CullingGroup use. Plain values, any thread.
#pragma once

#include "engine/math/Geometry.h"

#include <glm/mat4x4.hpp>

#include <array>

namespace engine {

class Camera;

struct Frustum {
  std::array<Plane, 6> planes;  ///< left, right, bottom, top, near, far; normals point inside

  static Frustum FromMatrix(const glm::mat4& viewProjection);
  static Frustum FromCamera(const Camera& camera);
  bool ContainsSphere(const Vector3& center, float radius) const;
  bool IntersectsBounds(const Bounds& b) const;
};

}  // namespace engine
