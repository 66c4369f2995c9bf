// Ray, Plane and axis-aligned Bounds. Plain values.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  ///< normalised by the constructor

  Ray() : direction(Vector3::forward()) {}
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;  ///< signed distance of the origin along the normal

  Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  /// True when the ray hits the plane in front of its origin; `enter` is the distance along
  /// the ray. A parallel ray gives false and 0; a plane behind gives false and a negative distance.
  bool Raycast(const Ray& ray, float& enter) const;
};

struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< half the size

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  /// Inclusive of the faces.
  bool Contains(const Vector3& p) const;
  /// The point of the box nearest to `p`; `p` itself when inside.
  Vector3 ClosestPoint(const Vector3& p) const;
  void Encapsulate(const Vector3& p);
  void Encapsulate(const Bounds& b);
  bool Intersects(const Bounds& b) const;
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
  float SqrDistance(const Vector3& p) const;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace engine
