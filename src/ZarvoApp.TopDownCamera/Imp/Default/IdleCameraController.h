// IdleCameraController: the player's top-down camera. One-finger drags move the rig over the
// ground, pinches change the zoom (the camera's orthographic size, or its vertical field of view
// in degrees for a perspective camera); both glide to their targets on a critically damped
// spring. Drag targets stay inside CameraViewBounds; FocusAt and ZoomTo (ICameraController) are
// not limited. The camera starts by gliding to full zoom-out.
// A scene component on the rig, next to the InputManager whose gestures it listens to from Awake
// to OnDestroy. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.TopDownCamera/Api/ICameraController.h"
#include "ZarvoApp.TopDownCamera/Imp/Default/CameraViewBounds.h"
#include "ZarvoApp.TopDownCamera/Imp/Default/InputManager.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace ZarvoApp::TopDownCamera::Imp::Default {

enum class SingleTouchPhase { Null = 0, Begin = 1, Ended = 2 };

class IdleCameraController : public engine::Component, public Api::ICameraController {
 public:
  engine::Ref<Imp::Default::CameraViewBounds> CameraViewBounds;  ///< the allowed volume
  engine::Ref<engine::Camera> _mainCamera;  ///< carried by the rig; the first child camera when unset
  float _moveSpeed = 4.0f;                  ///< drag gain
  float _zoomSpeed = 10.0f;                 ///< pinch gain
  float _movementSmoothness = 700.0f;       ///< spring factor of the rig position
  engine::Vector2 _zoomOutMinMax{10.0f, 50.0f};  ///< least and greatest zoom reached by pinching
  float _zoomSmoothness = 700.0f;           ///< spring factor of the zoom

  // ---- ICameraController ----
  void FocusAt(const engine::Vector3& position, Api::CameraCallback onFocused) override;
  /// Focuses like FocusAt and calls `onFocused` once `duration` seconds of game time have passed.
  void FocusAt(const engine::Vector3& position, float duration, Api::CameraCallback onFocused) override;
  void ZoomTo(float zoom, Api::CameraCallback onZoomed) override;

  // ---- gestures of the InputManager ----
  void BeginSingleTouch(const engine::Vector3& screenPosition);
  void HoldSingleTouch(const engine::Vector3& screenPosition);
  void EndSingleTouch(const engine::Vector3& screenPosition);
  void PanZoom(float amount);

  /// The camera's zoom value (orthographic size or field of view); 0 without a camera.
  float zoom() const;
  engine::Vector3 targetPosition() const { return _targetPosition; }
  float targetZoom() const { return _targetZoom; }
  SingleTouchPhase touchPhase() const { return _touchPhase; }

  /// The spring's factor for a frame: smoothness × Δt ÷ time scale.
  static float SpringFactor(float smoothness, float deltaTime, float timeScale);
  /// One implicit step of a critically damped spring; returns the new value, updates velocity.
  static float SpringStep(float value, float target, float& velocity, float omega, float deltaTime);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Imp.Default.IdleCameraController")

 private:
  engine::Vector3 GroundPointUnder(const engine::Vector3& screenPosition) const;
  void SetZoom(float value);
  void LogState(const std::string& what) const;

  engine::Vector3 _dragStartPosition;
  engine::Vector3 _movementVelocity;
  engine::Vector3 _targetPosition;
  float _targetZoom = 0.0f;
  float _zoomVelocity = 0.0f;
  SingleTouchPhase _touchPhase = SingleTouchPhase::Null;
  bool _pinched = false;  ///< a pinch moved the zoom since the fingers last went down
  engine::Ref<InputManager> _inputManager;
  int32_t _handlers[4] = {0, 0, 0, 0};
  int32_t _scriptListener = 0;
};

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
