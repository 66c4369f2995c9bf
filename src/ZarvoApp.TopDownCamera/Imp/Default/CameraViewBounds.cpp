#include "ZarvoApp.TopDownCamera/Imp/Default/CameraViewBounds.h"

#include "engine/core/Transform.h"

namespace ZarvoApp::TopDownCamera::Imp::Default {

void CameraViewBounds::Awake() {
  _bounds = engine::Bounds(_boundsCenter + transform()->position(),
                           engine::Vector3::Scale(_boundsSize, transform()->localScale()));
  _plane = engine::Plane(engine::Vector3(0.0f, -1.0f, 0.0f), engine::Vector3::zero());
}

engine::Vector3 CameraViewBounds::GroundRayCast(const engine::Ray& ray) const {
  float distance = 0.0f;
  _plane.Raycast(ray, distance);  // the distance counts even when the plane is behind the ray
  return ray.GetPoint(distance);
}

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
