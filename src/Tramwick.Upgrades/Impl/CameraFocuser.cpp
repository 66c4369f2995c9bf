#include "Tramwick.Upgrades/Api/CameraFocuser.h"

namespace Tramwick::Upgrades {

void CameraFocuser::Awake() { View::Awake(); }

engine::Vector3 CameraFocuser::FocusPosition() const {
  const engine::Transform* at = _cameraFocusPos ? _cameraFocusPos.get() : transform();
  // Both parts are in the space of the chosen transform's parent.
  return at->localPosition() + _cameraFocusOffset;
}

void CameraFocuser::Focus() {
  if (_frameSize.x > 0.0f && _frameSize.y > 0.0f && FrameCamera) {
    FrameCamera->Dispatch(FocusPosition(), _frameSize, [] {});
    return;
  }
  if (FocusCamera) FocusCamera->Dispatch(FocusPosition(), [] {});
  if (ZoomCamera) ZoomCamera->Dispatch(_zoomValue, [] {});
}

}  // namespace Tramwick::Upgrades
