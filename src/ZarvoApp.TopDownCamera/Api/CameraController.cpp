/*
 * Finds the rig's camera, then lets the parts on the same object act on it each frame. Zoom
 * changes the camera's orthographic size, and movement shifts the rig itself. Both reach the
 * camera through their controller and do nothing without one.
 */
#include "ZarvoApp.TopDownCamera/Api/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace ZarvoApp::TopDownCamera::Api {

using engine::Input;
using engine::Vector3;

// The camera must be found before the parts are initialised, because CameraZoom reads its size
// there.
void CameraController::Awake() {
  for (engine::Transform* child : transform()->children())
    if (auto* cam = child->gameObject()->GetComponentInChildren<engine::Camera>(true)) {
      Camera = cam;
      CameraTransform = cam->transform();
      break;
    }
  for (CameraComponent* part : gameObject()->GetComponents<CameraComponent>()) {
    _components.emplace_back(part);
    part->Initialize(this);
  }
}

void CameraController::Update() {
  // Parts that are gone or disabled are skipped.
  for (auto& part : _components)
    if (part && part->isActiveAndEnabled()) part->UpdateComponent();
}

void CameraZoom::Initialize(CameraController* owner) {
  CameraComponent::Initialize(owner);
  if (!owner->Camera) return;
  // The target starts at the clamped size, so the view does not drift before the wheel is used.
  owner->Camera->orthographicSize = std::clamp(owner->Camera->orthographicSize, minZoom, maxZoom);
  zoom = owner->Camera->orthographicSize;
}

void CameraZoom::UpdateComponent() {
  if (!controller || !controller->Camera) return;
  zoom = std::clamp(zoom - Input::mouseScrollDelta().y, minZoom, maxZoom);
  float& size = controller->Camera->orthographicSize;
  // Moves a share of the remaining distance: with smoothing 10 and a 0.02 s frame the share is
  // 0.2, so size 20 with target 30 becomes 22. The clamp to 1 stops frames over 0.1 s from
  // overshooting.
  size = size + (zoom - size) * std::clamp(engine::Time::deltaTime() * smoothing, 0.0f, 1.0f);
}

void CameraMovement::Initialize(CameraController* owner) {
  CameraComponent::Initialize(owner);
  pos = owner->Position();
}

void CameraMovement::UpdateComponent() {
  if (!controller || !controller->Camera) return;
  engine::Camera& cam = *controller->Camera;
  // startPos and diff are taken once at the press and reused while the button is held.
  if (Input::GetMouseButtonDown(0)) {
    startTouchPos = Input::mousePosition();
    startPos = controller->Position();
    Vector3 camPos = cam.transform()->position();
    float d = Vector3::Distance(startPos, camPos);
    diff = (startPos - camPos) + cam.transform()->forward() * d * d;
  }
  if (Input::GetMouseButton(0)) {
    Vector3 pointer = Input::mousePosition();
    Vector3 world = cam.ScreenToWorldPoint(Vector3(pointer.x, pointer.y, 0.0f));
    controller->SetPosition(startPos + world - diff);
  }
}

}  // namespace ZarvoApp::TopDownCamera::Api
