// CameraViewBounds: the box the camera rig's target must stay in, and the ground plane (y = 0)
// the camera's screen rays are cast onto. A scene component; the box is computed in Awake from
// the component's position and scale and does not follow later moves. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace ZarvoApp::TopDownCamera::Imp::Default {

class CameraViewBounds : public engine::Component {
 public:
  engine::Vector3 _boundsCenter;  ///< [Units: m] relative to the component's position
  engine::Vector3 _boundsSize;    ///< [Units: m] before the component's scale
  bool _showVolume = false;       ///< editor drawing only
  engine::Color _boundsColor{1.0f, 0.0f, 0.0f, 1.0f};  ///< editor drawing only

  bool Contains(const engine::Vector3& position) const { return _bounds.Contains(position); }
  /// The point of the box nearest to `point`; the point itself when inside.
  engine::Vector3 ClosestPoint(const engine::Vector3& point) const { return _bounds.ClosestPoint(point); }
  /// Where the ray meets the ground; a ray parallel to the ground gives its own origin.
  engine::Vector3 GroundRayCast(const engine::Ray& ray) const;
  const engine::Bounds& bounds() const { return _bounds; }

  void Awake() override;
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Imp.Default.CameraViewBounds")

 private:
  engine::Bounds _bounds;
  engine::Plane _plane{engine::Vector3(0.0f, -1.0f, 0.0f), engine::Vector3::zero()};
};

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
