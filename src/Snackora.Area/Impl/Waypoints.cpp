/*
 * Draws random points for the crowd: the manager picks one of its areas for each point, and the
 * area scales three random factors by its half-extents around its own position.
 */
#include "Snackora.Area/Api/WaypointArea.h"
#include "Snackora.Area/Api/WayPointsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Crowd {

engine::Vector3 WaypointArea::GetRandomPoint() const {
  const engine::Vector3 e = Bounds.extents;
  // Three separate draws, in this order (x, y, z), so a seeded run is reproducible.
  const float rx = engine::Random::Range(-1.0f, 1.0f);
  const float ry = engine::Random::Range(-1.0f, 1.0f);
  const float rz = engine::Random::Range(-1.0f, 1.0f);
  // With position (10, 0, 5), extents (2, 0, 3) and draws 0.5, -1, -1 the point is (11, 0, 2).
  return transform()->position() + engine::Vector3(rx * e.x, ry * e.y, rz * e.z);
}

void WayPointsManager::Awake() {
  // The first instance to awake stays; the same one awaking again passes.
  if (Instance && Instance.get() != this) {
    Destroy(this);  // the component only; whatever else its object carries stays
    return;
  }
  Instance = this;
}

std::vector<engine::Vector3> WayPointsManager::GetRandomPoints(int32_t count) const {
  std::vector<engine::Vector3> out;
  if (count <= 0) return out;
  out.reserve(static_cast<size_t>(count));
  const int32_t areas = static_cast<int32_t>(_areas.size());
  bool warned = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t pick = engine::Random::Range(0, areas);
    // The pick is used as an index only when areas exist; a null entry in the list also falls back
    // to the manager's position.
    const WaypointArea* area = areas > 0 ? _areas[static_cast<size_t>(pick)].get() : nullptr;
    if (!area) {
      if (!warned)
        engine::Debug::LogWarning(std::string(kFullName) + ".GetRandomPoints: missing waypoint area, using the manager's position");
      warned = true;
      out.push_back(transform()->position());
      continue;
    }
    out.push_back(area->GetRandomPoint());
  }
  return out;
}

}  // namespace Crowd
