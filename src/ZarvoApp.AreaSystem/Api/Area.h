// Area: a general point generator. GetPoint(i) gives the point of index i along a line (queued
// up behind the area, `_step` apart, jittered sideways), in a box, in a cylinder, from a list of
// placed points (running on as a line beyond the last one), or from sub-areas (picked at random
// or in order, each serving `PointLimit` indices). Main thread only (random source).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace ZarvoApp::AreaSystem::Api {

enum class AreaTypes { None = 0, Line = 1, Volume = 2, Cylinder = 3, Points = 4, Composite = 5 };
enum class PointGenerationMethods { None = 0, Ordered = 1, Random = 2 };

class Area : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.AreaSystem.Api.Area")

  AreaTypes _areaType = AreaTypes::Line;
  int32_t PointLimit = -1;  ///< indices served inside an ordered composite; 0 or less: unlimited
  float _step = 1.5f;       ///< [Units: m] spacing of line points
  float _xOffset = 0.2f;    ///< [Units: m] half-width of the sideways jitter of line points
  engine::Bounds _bounds{engine::Vector3::zero(), engine::Vector3::one()};
  engine::Vector3 _center;
  float _radius = 1.0f;
  float _height = 0.0f;
  std::vector<engine::Ref<engine::Transform>> _pointsList;
  PointGenerationMethods _pointGenerationMethod = PointGenerationMethods::Random;
  std::vector<engine::Ref<Area>> _subAreas;

  AreaTypes AreaType() const { return _areaType; }

  engine::Vector3 GetPoint(int32_t index);
  engine::Vector3 GetLinePoint(int32_t index);
  engine::Vector3 GetVolumePoint(int32_t index);
  engine::Vector3 GetCylinderPoint(int32_t index);
  engine::Vector3 GetListedPoint(int32_t index);
  engine::Vector3 GetCompositePoint(int32_t index);
  engine::Vector3 GetLinePointFromOrigin(const engine::Transform& origin, int32_t index);

 private:
  engine::Transform& Cached();
  engine::Transform* _cachedTransform = nullptr;
};

}  // namespace ZarvoApp::AreaSystem::Api
