// WayPointsManager: the scene's list of waypoint areas, handing out sets of random points (each
// customer draws its patrol points here once). One live manager: a second one destroys itself.
// Main thread only.
#pragma once

#include "Snackora.Area/Api/WaypointArea.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace Crowd {

class WayPointsManager : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Crowd.WayPointsManager")
  static inline engine::Ref<WayPointsManager> Instance;

  std::vector<engine::Ref<WaypointArea>> _areas;

  /// `count` points, each from an area chosen uniformly. Without any area the points are the
  /// manager's own position (logged once per call).
  std::vector<engine::Vector3> GetRandomPoints(int32_t count) const;

  void Awake() override;
};

}  // namespace Crowd
