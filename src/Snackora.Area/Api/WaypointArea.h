// WaypointArea: a box in the scene from which random points are drawn (patrol points, spawn
// places, the points a panicking extra or a playground child runs to). Only the half-extents of
// `Bounds` count: points lie around the object's own position, not around the box centre.
// Main thread only (it uses the game's one random source).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Crowd {

class WaypointArea : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Crowd.WaypointArea")

  engine::Bounds Bounds{engine::Vector3::zero(), engine::Vector3::one()};
  std::vector<engine::Vector3> points;  ///< editor drawing only

  /// Position + (rx * e.x, ry * e.y, rz * e.z), r drawn in [-1, 1] in the order x, y, z.
  engine::Vector3 GetRandomPoint() const;
};

}  // namespace Crowd
