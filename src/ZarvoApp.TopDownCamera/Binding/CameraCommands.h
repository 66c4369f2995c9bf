// The commands of the camera signals. Each takes the signal's arguments by type and calls the
// context's ICameraController. A signal dispatched before InitializeDefaultCamera bound a camera
// (or in a scene without one) is dropped with a warning: there is nothing to steer yet, and a
// stale focus replayed later would yank the view.
#pragma once

#include "ZarvoApp.TopDownCamera/Api/ICameraController.h"
#include "engine/inject/Command.h"

namespace ZarvoApp::TopDownCamera::Binding {

class FocusCameraCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::ICameraController> Camera{this, engine::inject::Optional};
  engine::inject::Inject<engine::Vector3> Position{this};
  engine::inject::Inject<Api::CameraCallback> Callback{this};
  void Execute() override;
};

class FocusCameraDurationCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::ICameraController> Camera{this, engine::inject::Optional};
  engine::inject::Inject<engine::Vector3> Position{this};
  engine::inject::Inject<float> Duration{this};
  engine::inject::Inject<Api::CameraCallback> Callback{this};
  void Execute() override;
};

class FrameCameraCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::ICameraController> Camera{this, engine::inject::Optional};
  engine::inject::Inject<engine::Vector3> Centre{this};
  engine::inject::Inject<engine::Vector2> Size{this};
  engine::inject::Inject<Api::CameraCallback> Callback{this};
  void Execute() override;
};

class ZoomCameraCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::ICameraController> Camera{this, engine::inject::Optional};
  engine::inject::Inject<float> ZoomValue{this};
  engine::inject::Inject<Api::CameraCallback> Callback{this};
  void Execute() override;
};

}  // namespace ZarvoApp::TopDownCamera::Binding
