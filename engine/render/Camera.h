// Camera: how the scene is projected to the screen. Pure math and settings (no GL here); the
// renderer reads it. Screen positions are pixels with (0,0) at the bottom left of the screen
// (Screen::width() x Screen::height()); z of a screen point is the distance in front of the camera.
// The main camera is the first enabled camera whose object is tagged "MainCamera".
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

class Camera : public Component {
 public:
  enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

  bool orthographic = false;
  float orthographicSize = 5.0f;   ///< [Limit: > 0] half the view height in world units
  float fieldOfView = 60.0f;       ///< [Units: degrees] vertical
  float nearClipPlane = 0.3f;      ///< [Units: m]
  float farClipPlane = 1000.0f;    ///< [Units: m]
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  float depth = 0.0f;              ///< cameras draw in increasing depth
  int32_t cullingMask = -1;        ///< layers drawn
  Rect rect{0, 0, 1, 1};           ///< normalised viewport

  /// The main camera, or nullptr.
  static Camera* main();
  /// Every enabled camera, in depth order.
  static std::vector<Camera*> allCameras();
  /// The same into `out` (cleared first), which keeps its storage from frame to frame.
  static void AllCameras(std::vector<Camera*>& out);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// Right-handed view matrix for the renderer (the camera looks down -Z in view space).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ScreenPointToRay(const Vector2& screenPoint) const { return ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0)); }
  /// x, y in pixels; z the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// Inverse of WorldToScreenPoint: z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.Camera")
};

}  // namespace engine
