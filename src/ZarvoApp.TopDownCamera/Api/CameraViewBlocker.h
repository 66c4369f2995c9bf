// CameraViewBlocker: marks a screen-space UI rectangle that covers the game (the upgrade window's
// panel). While one is enabled the idle camera frames what it focuses on in the part of the
// screen the blockers leave free, and when the last one goes the camera eases back to the zoom it
// had before the first came. Placed on a UI object of an overlay canvas in a template; the camera
// finds the enabled ones through Active(). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Geometry.h"

#include <vector>

namespace ZarvoApp::TopDownCamera::Api {

class CameraViewBlocker : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Api.CameraViewBlocker")

  /// The enabled blockers, in the order they were enabled.
  static const std::vector<CameraViewBlocker*>& Active();
  /// Raised after a blocker is enabled or disabled.
  static engine::Event<>& OnChanged();
  /// The smallest screen rectangle (pixels, (0, 0) bottom left) holding every enabled blocker; empty
  /// when none is enabled.
  static engine::Rect BlockedScreenRect();

  /// This blocker's rectangle on the screen, in pixels.
  engine::Rect ScreenRect() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ZarvoApp::TopDownCamera::Api
