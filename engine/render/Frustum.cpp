/*
 * Turns a view-projection matrix into six inward-facing planes, then rejects a sphere or box once
 * it lies wholly behind one of them. Shapes near a frustum corner can pass while out of view.
 */
#include "engine/render/Frustum.h"

#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  // Gribb-Hartmann: rows of the clip matrix combined; glm is column major, m[c][r].
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Each pair is one clip rule, -w <= x, y or z <= w, rewritten as sums that are >= 0 inside.
  const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    glm::vec3 n(p[i]);
    float len = glm::length(n);
    if (len <= 0.0f) len = 1.0f;
    f.planes[i].normal = n / len;
    f.planes[i].distance = p[i].w / len;
  }
  return f;
}

Frustum Frustum::FromCamera(const Camera& camera) {
  return FromMatrix(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool Frustum::ContainsSphere(const Vector3& c, float radius) const {
  for (auto& pl : planes)
    if (pl.GetDistanceToPoint(c) < -radius) return false;
  return true;
}

bool Frustum::IntersectsBounds(const Bounds& b) const {
  for (auto& pl : planes) {
    // The box corner furthest along the plane normal.
    Vector3 e = b.extents;
    // Reach from the centre along the normal: normal (0.6, 0.8, 0) with extents (1, 2, 3) gives
    // 2.2.
    float r = std::abs(pl.normal.x) * e.x + std::abs(pl.normal.y) * e.y + std::abs(pl.normal.z) * e.z;
    if (pl.GetDistanceToPoint(b.center) < -r) return false;
  }
  return true;
}

}  // namespace engine
