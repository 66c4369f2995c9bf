// CloudBubble: a speech cloud that keeps facing the way the main camera faced when the bubble
// first started (a top-down camera only pans and zooms, so that is the way it always faces).
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace UI {

class CloudBubble : public engine::Component {
 public:
  ENGINE_CLASS_NAME("UI.CloudBubble")

  void Start() override;
  void Update() override;

 private:
  engine::Transform* _transform = nullptr;
  engine::Quaternion _cameraRotation;
  engine::Quaternion _facing;  ///< the rotation that faces that way, made at Start
};

}  // namespace UI
