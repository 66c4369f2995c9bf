// CameraController: a mouse-driven camera rig made of CameraComponent parts (CameraZoom,
// CameraMovement). Kept beside the idle camera for desktop experiments: nothing in the game binds,
// finds or calls it. A scene component; takes the first camera among its children. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.TopDownCamera/Api/CameraComponent.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <vector>

namespace ZarvoApp::TopDownCamera::Api {

class CameraController : public engine::Component {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::Transform> CameraTransform;

  engine::Vector3 Position() const { return transform()->position(); }
  void SetPosition(const engine::Vector3& p) { transform()->set_position(p); }

  void Awake() override;
  void Update() override;
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Api.CameraController")

 private:
  std::vector<engine::Ref<CameraComponent>> _components;
};

/// Mouse-wheel zoom of the orthographic size, eased towards the wheel's target.
class CameraZoom : public CameraComponent {
 public:
  float smoothing = 10.0f;
  float minZoom = 10.0f;
  float maxZoom = 50.0f;
  float zoom = 0.0f;

  void Initialize(CameraController* owner) override;
  void UpdateComponent() override;
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Api.CameraZoom")
};

/// Drag with the primary mouse button to move the rig.
class CameraMovement : public CameraComponent {
 public:
  float smoothing = 10.0f;  ///< not used
  engine::Vector3 pos;
  engine::Vector3 startTouchPos;
  engine::Vector3 startPos;
  engine::Vector3 diff;

  void Initialize(CameraController* owner) override;
  void UpdateComponent() override;
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Api.CameraMovement")
};

}  // namespace ZarvoApp::TopDownCamera::Api
