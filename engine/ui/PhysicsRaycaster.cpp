/*
 * Turns a pointer position into a camera ray and appends one result per collider hit; without an
 * active, enabled camera on the same object the list stays untouched.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  Camera* cam = eventCamera();
  if (!cam || !cam->isActiveAndEnabled()) return;
  Ray ray = cam->ScreenPointToRay(e.position);
  // The ray covers the depth of the clip range: near 1 and far 101 give 100 units.
  float reach = cam->farClipPlane - cam->nearClipPlane;
  for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, cam->cullingMask & eventMask)) {
    RaycastResult r;
    r.gameObject = hit.collider->gameObject();
    r.module = this;
    r.distance = hit.distance;
    r.rootOrder = -1;  // below the graphics of canvases at the same sorting order
    r.depth = -1;
    r.worldPosition = hit.point;
    r.screenPosition = e.position;
    results.push_back(r);
  }
}

}  // namespace engine
