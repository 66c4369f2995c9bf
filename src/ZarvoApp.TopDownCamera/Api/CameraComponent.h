// CameraComponent: base of the pluggable parts of the mouse-driven camera rig (CameraController).
// The controller initialises every part on its object in its Awake and steps them once per frame.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace ZarvoApp::TopDownCamera::Api {

class CameraController;

class CameraComponent : public engine::Component {
 public:
  engine::Ref<CameraController> controller;

  virtual void Initialize(CameraController* owner) { controller = owner; }
  /// The part's per-frame step, called by the controller.
  virtual void UpdateComponent() {}
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Api.CameraComponent")
};

}  // namespace ZarvoApp::TopDownCamera::Api
