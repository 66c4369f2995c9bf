/*
 * Describes Area to the type registry: the two enums its fields use, then the component with its
 * editable fields. The cached transform is left out, because Area looks it up itself.
 */
#include "ZarvoApp.AreaSystem/AreaSystemTypes.h"

#include "ZarvoApp.AreaSystem/Api/Area.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::AreaSystem {

void RegisterAreaSystemTypes() {
  using engine::TypeRegistry;
  using namespace Api;
  // Names and numbers repeat the declarations in Area.h by hand, so a value added there needs an
  // entry here too.
  TypeRegistry::Enum<AreaTypes>({{"None", 0}, {"Line", 1}, {"Volume", 2}, {"Cylinder", 3}, {"Points", 4}, {"Composite", 5}});
  TypeRegistry::Enum<PointGenerationMethods>({{"None", 0}, {"Ordered", 1}, {"Random", 2}});
  TypeRegistry::Component<Area>()
      .Field("_areaType", &Area::_areaType)
      .Field("PointLimit", &Area::PointLimit)
      .Field("_step", &Area::_step)
      .Field("_xOffset", &Area::_xOffset)
      .Field("_bounds", &Area::_bounds)
      .Field("_center", &Area::_center)
      .Field("_radius", &Area::_radius)
      .Field("_height", &Area::_height)
      .Field("_pointsList", &Area::_pointsList)
      .Field("_pointGenerationMethod", &Area::_pointGenerationMethod)
      .Field("_subAreas", &Area::_subAreas);
}

}  // namespace ZarvoApp::AreaSystem
