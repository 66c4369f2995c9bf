// ICameraController: what the rest of the game may ask of the camera - look at a point, zoom to
// a value. The game context holds the scene's implementation (the idle camera); game code reaches
// it only through the camera signals. Main thread only.
#pragma once

#include "engine/math/Vector.h"

#include <functional>

namespace ZarvoApp::TopDownCamera::Api {

using CameraCallback = std::function<void()>;

class ICameraController {
 public:
  virtual ~ICameraController() = default;
  /// Moves the view so that `position` is in its centre.
  virtual void FocusAt(const engine::Vector3& position, CameraCallback onFocused) = 0;
  /// The same, completed within `duration` seconds of game time.
  virtual void FocusAt(const engine::Vector3& position, float duration, CameraCallback onFocused) = 0;
  /// Zoom value: the orthographic size, or the vertical field of view in degrees.
  virtual void ZoomTo(float zoom, CameraCallback onZoomed) = 0;
  /// Moves and zooms the view so that the ground rectangle of `size` (x and z, metres) about
  /// `centre` shows whole, as large as it fits in the part of the screen left free.
  virtual void FrameGround(const engine::Vector3& centre, engine::Vector2 size, CameraCallback onFramed) = 0;
};

}  // namespace ZarvoApp::TopDownCamera::Api
