/*
 * Turns an index into a position by branching on `_areaType`. Line areas and lists that run out
 * share one line formula, while a composite hands the index to a sub-area's own GetPoint, so areas
 * can nest. Jitter, boxes, cylinders and random composites draw new random numbers on each call,
 * so the same index can give different positions.
 */
#include "ZarvoApp.AreaSystem/Api/Area.h"

#include "engine/math/Random.h"

namespace ZarvoApp::AreaSystem::Api {

using engine::Vector3;

engine::Transform& Area::Cached() {
  if (!_cachedTransform) _cachedTransform = transform();
  return *_cachedTransform;
}

Vector3 Area::GetPoint(int32_t index) {
  switch (_areaType) {
    case AreaTypes::Line: return GetLinePoint(index);
    case AreaTypes::Volume: return GetVolumePoint(index);
    case AreaTypes::Cylinder: return GetCylinderPoint(index);
    case AreaTypes::Points: return GetListedPoint(index);
    case AreaTypes::Composite: return GetCompositePoint(index);
    default: return Cached().position();
  }
}

Vector3 Area::GetLinePoint(int32_t index) { return GetLinePointFromOrigin(Cached(), index); }

// Index 0 is the origin itself, without jitter. With a step of 1.5, index 2 lies 3 m behind the
// origin, moved sideways by at most `_xOffset`.
Vector3 Area::GetLinePointFromOrigin(const engine::Transform& origin, int32_t index) {
  if (index == 0) return origin.position();
  Vector3 offset = -origin.forward() * (_step * static_cast<float>(index));
  if (_xOffset != 0.0f) offset += origin.right() * engine::Random::Range(-_xOffset, _xOffset);
  return origin.position() + offset;
}

Vector3 Area::GetVolumePoint(int32_t) {
  const Vector3 e = _bounds.extents;
  const float rx = engine::Random::Range(-1.0f, 1.0f);
  const float ry = engine::Random::Range(-1.0f, 1.0f);
  const float rz = engine::Random::Range(-1.0f, 1.0f);
  // The offsets are added without the transform's axes, so turning the area does not turn the box.
  return Cached().position() + _bounds.center + Vector3(rx * e.x, ry * e.y, rz * e.z);
}

Vector3 Area::GetCylinderPoint(int32_t) {
  engine::Transform& t = Cached();
  const engine::Vector2 c = engine::Random::insideUnitCircle();
  const float h = engine::Random::Range(-_height, _height);
  // The disc follows the area's right and forward axes, but `_center` is added unrotated. The half
  // makes `_height` the full height: 2 gives offsets from -1 to 1.
  return t.position() + _center + t.right() * (c.x * _radius) + t.forward() * (c.y * _radius) + t.up() * h * 0.5f;
}

Vector3 Area::GetListedPoint(int32_t index) {
  const int32_t count = static_cast<int32_t>(_pointsList.size());
  if (index < 0 || count == 0) return GetLinePointFromOrigin(Cached(), index);
  if (index < count) {
    const engine::Transform* p = _pointsList[static_cast<size_t>(index)].get();
    return p ? p->position() : Cached().position();
  }
  const engine::Transform* last = _pointsList.back().get();
  // With 3 listed points, index 3 becomes 1 on the line, one step behind the last point, so that
  // point is not given twice.
  return GetLinePointFromOrigin(last ? *last : Cached(), index - count + 1);
}

Vector3 Area::GetCompositePoint(int32_t index) {
  const int32_t count = static_cast<int32_t>(_subAreas.size());
  if (_pointGenerationMethod == PointGenerationMethods::Random) {
    if (count == 0) return Cached().position();
    Area* sub = _subAreas[static_cast<size_t>(engine::Random::Range(0, count))].get();
    // A missing entry (left open by the layout): the area's own position.
    return sub ? sub->GetPoint(index) : Cached().position();
  }
  if (_pointGenerationMethod != PointGenerationMethods::Ordered) return Cached().position();
  int32_t sum = 0;
  for (int32_t k = 0; k < count; ++k) {
    Area* sub = _subAreas[static_cast<size_t>(k)].get();
    if (!sub) continue;
    const int32_t limit = sub->PointLimit;
    // With limits 3 and 5, index 4 passes the first sub-area and reaches the second as 1. An
    // unlimited sub-area takes all that is left, so those after it get nothing.
    if (limit <= 0 || index - sum < limit) return sub->GetPoint(index - sum);
    // The last sub-area also takes indices beyond its limit.
    if (k == count - 1) return sub->GetPoint(index - sum);
    sum += limit;
  }
  return Cached().position();
}

}  // namespace ZarvoApp::AreaSystem::Api
