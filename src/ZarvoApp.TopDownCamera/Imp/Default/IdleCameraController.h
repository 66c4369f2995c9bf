// IdleCameraController: the player's top-down camera. One-finger drags move the rig over the
// ground, pinches change the zoom (the camera's orthographic size, or its vertical field of view
// in degrees for a perspective camera); both glide to their targets on a critically damped
// spring. Drag targets stay inside CameraViewBounds; FocusAt and ZoomTo (ICameraController) are
// not limited. A pinch (or the wheel) zooms about the fingers' midpoint (the cursor): the ground
// under it stays put. Zooming out stops where the grounds (`_groundsMin`..`_groundsMax`) still
// fill the view (or where the start view shows whole, if that is further), at most
// `_zoomOutMinMax`'s second value, except that the start view is always within reach: on a screen
// too narrow for it at that zoom (a phone held upright) the limit is where it shows whole. The camera starts over the start view
// (`_startViewMin`..`_startViewMax`: the rig moves to show it whole and the zoom glides to show it,
// at most to the zoom-out limit); without one, it glides to full zoom-out.
// While CameraViewBlockers (the upgrade window) cover part of the screen, a focused point is
// framed in the part they leave free, and once the last one goes the rig and the zoom ease back to
// where they were before the first came.
// A scene component on the rig, next to the InputManager whose gestures it listens to from Awake
// to OnDestroy. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.TopDownCamera/Api/ICameraController.h"
#include "ZarvoApp.TopDownCamera/Imp/Default/CameraViewBounds.h"
#include "ZarvoApp.TopDownCamera/Imp/Default/GroundFraming.h"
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
  engine::Vector2 _startViewMin;            ///< [Units: m] (x, z) of the ground the start view shows whole
  engine::Vector2 _startViewMax;            ///< [Units: m] equal to the min: no start view
  engine::Vector2 _groundsMin;              ///< [Units: m] (x, z) of the ground a full zoom-out shows
  engine::Vector2 _groundsMax;              ///< [Units: m] equal to the min: no such limit

  // ---- ICameraController ----
  void FocusAt(const engine::Vector3& position, Api::CameraCallback onFocused) override;
  /// Focuses like FocusAt and calls `onFocused` once `duration` seconds of game time have passed.
  void FocusAt(const engine::Vector3& position, float duration, Api::CameraCallback onFocused) override;
  void ZoomTo(float zoom, Api::CameraCallback onZoomed) override;
  /// Framed anew each frame like a focus (a window sliding in changes the free part); the zoom it
  /// takes is not limited by the zoom-out limit. An orthographic camera only focuses the centre.
  void FrameGround(const engine::Vector3& centre, engine::Vector2 size, Api::CameraCallback onFramed) override;

  // ---- gestures of the InputManager ----
  void BeginSingleTouch(const engine::Vector3& screenPosition);
  void HoldSingleTouch(const engine::Vector3& screenPosition);
  void EndSingleTouch(const engine::Vector3& screenPosition);
  void PanZoom(float amount);
  /// A pinch about `screenPoint` (pixels): zooms like PanZoom and moves the rig so that the ground
  /// under that point stays there.
  void PanZoomAt(float amount, const engine::Vector2& screenPoint);

  /// The camera's zoom value (orthographic size or field of view); 0 without a camera.
  float zoom() const;
  /// The greatest zoom a pinch reaches on this screen: where the grounds still fill the view or the
  /// start view shows whole, within `_zoomOutMinMax`; where the start view shows whole when that
  /// takes more (a narrow screen).
  float ZoomOutLimit() const;
  /// The camera as the rig carries it, on the current screen.
  CameraPose Pose() const;
  /// Where a focused point shows: the centre of the part of the screen the blockers leave free, in
  /// viewport units.
  engine::Vector2 FocusViewportPoint() const;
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
  bool IsPerspective() const { return _mainCamera && !_mainCamera->orthographic; }
  void PlaceAtStartView();
  void BlockersChanged();
  /// Keeps the view targets from before the first FocusAt or ZoomTo of this frame (none while a
  /// window is open), for a window whose focus comes before the window itself.
  void RememberViewBeforeFocus();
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
  // Framing of the last focus while it holds (a drag or a pinch ends it).
  bool _framing = false;
  engine::Vector3 _focusGround;  ///< the ground point the screen's centre showed in an unframed focus
  engine::Vector3 _frameCentre;  ///< FrameGround's rectangle, while `_frameSize` is not zero
  engine::Vector2 _frameSize;
  size_t _blockers = 0;
  engine::Vector3 _positionBeforeBlockers;
  float _zoomBeforeBlockers = 0.0f;
  float _lastAspect = 0.0f;  ///< the camera's aspect at the last frame (a change: the screen turned)
  struct View {
    engine::Vector3 position;
    float zoom = 0.0f;
  };
  View _viewBeforeFocus;
  int64_t _viewBeforeFocusFrame = -1;
  int32_t _blockerListener = 0;
};

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
