// The camera signals: game code asks the camera to focus or zoom by dispatching one of these; the
// bound commands pass the request to the game context's ICameraController. Each is one instance
// shared by every context. The signals are the camera's public face (Api/), so views of other
// modules dispatch them without reaching into the binding layer.
#pragma once

#include "ZarvoApp.TopDownCamera/Api/ICameraController.h"
#include "engine/inject/Signal.h"

namespace ZarvoApp::TopDownCamera::Binding {

/// position, completion callback
class FocusCameraSignal : public engine::inject::Signal<engine::Vector3, Api::CameraCallback> {};
/// position, duration in seconds, completion callback
class FocusCameraDurationSignal : public engine::inject::Signal<engine::Vector3, float, Api::CameraCallback> {};
/// zoom value, completion callback
class ZoomCameraSignal : public engine::inject::Signal<float, Api::CameraCallback> {};
/// centre of a ground rectangle, its size (x, z), completion callback
class FrameCameraSignal : public engine::inject::Signal<engine::Vector3, engine::Vector2, Api::CameraCallback> {};

}  // namespace ZarvoApp::TopDownCamera::Binding
