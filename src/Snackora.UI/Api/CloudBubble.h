// CloudBubble: a speech cloud that keeps facing the way the main camera faced when the bubble
// first started (a top-down camera only pans and zooms, so that is the way it always faces).
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace UI {

class CloudBubble : public engine::Component {
 public:
  static constexpr const char* FULL_NAME = "UI.CloudBubble";

  void Start() override;
  void Update() override;
  std::string_view TypeName() const override { return FULL_NAME; }

 private:
  engine::Transform* _transform = nullptr;
  engine::Quaternion _cameraRotation;
  engine::Quaternion _facing;  ///< the rotation that faces that way, made at Start
};

}  // namespace UI
