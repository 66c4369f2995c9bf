/*
 * Binds the waypoint components' field names to their members in the type registry; each string
 * must match the data that uses it.
 */
#include "Snackora.Area/AreaTypes.h"

#include "Snackora.Area/Api/WayPointsManager.h"
#include "engine/data/TypeFields.h"

namespace Crowd {

void RegisterAreaTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<WaypointArea>()
      .Field("Bounds", &WaypointArea::Bounds)
      .Field("points", &WaypointArea::points);
  TypeRegistry::Component<WayPointsManager>().Field("_areas", &WayPointsManager::_areas);
}

}  // namespace Crowd
