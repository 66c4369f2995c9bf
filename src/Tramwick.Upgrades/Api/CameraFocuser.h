// CameraFocuser: points the camera at an upgradable object when it is selected: the local
// position of _cameraFocusPos (or of its own object) plus _cameraFocusOffset, then the zoom
// _zoomValue, both at the camera's own durations. With a _frameSize (an object spread over the
// ground, like plants in the corners of a room) the camera instead frames that ground rectangle
// about the same point, as large as the free part of the screen allows. Main thread only; a view
// under GameRoot.
#pragma once

#include "ZarvoApp.TopDownCamera/Api/CameraSignals.h"
#include "engine/core/ClassName.h"
#include "engine/core/Transform.h"
#include "engine/inject/View.h"
#include "engine/inject/Inject.h"

#include <string_view>

namespace Tramwick::Upgrades {

class CameraFocuser : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.CameraFocuser")

  engine::Ref<engine::Transform> _cameraFocusPos;  ///< editable, may be absent
  engine::Vector3 _cameraFocusOffset;              ///< editable [Units: m]
  float _zoomValue = 20.0f;                        ///< editable: the camera's zoom units
  engine::Vector2 _frameSize;                      ///< editable [Units: m] x and z; zero: focus and zoom

  engine::inject::Inject<ZarvoApp::TopDownCamera::Binding::FocusCameraSignal> FocusCamera{this, engine::inject::Optional};
  engine::inject::Inject<ZarvoApp::TopDownCamera::Binding::ZoomCameraSignal> ZoomCamera{this, engine::inject::Optional};
  engine::inject::Inject<ZarvoApp::TopDownCamera::Binding::FrameCameraSignal> FrameCamera{this, engine::inject::Optional};

  void Awake() override;
  void Focus();
  /// Where Focus points the camera.
  engine::Vector3 FocusPosition() const;
};

}  // namespace Tramwick::Upgrades
