// InputManager: turns the frame's touches into the camera's gestures - a single touch beginning,
// moving and ending as a tap (at most 0.3 s of game time), and a two-finger pinch - and, in
// development builds, a three-finger hold. A gesture is classified by the most fingers down
// together since the screen was last free, so lifting one finger of a pinch never turns it into
// a drag. Touches over the UI (layer "UI") raise no single-touch events.
// A scene component on the camera rig; needs the scene's UI event system (without one it logs an
// error and disables itself). Observers are called synchronously from Update. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace ZarvoApp::TopDownCamera::Imp::Default {

class InputManager : public engine::Component {
 public:
  static constexpr float TAP_MAX_DURATION = 0.3f;     ///< [Units: s] of game time
  /// Float rounding allowed on the tap limit; far below a frame. [Units: s]
  static constexpr float TAP_TIME_TOLERANCE = 1e-3f;
  static constexpr float PINCH_FACTOR = 0.05f;        ///< pinch amount per pixel of finger distance
  static constexpr float CHEAT_PANEL_HOLD_TIME = 2.0f;  ///< [Units: s]
  static constexpr int32_t CHEAT_PANEL_FINGERS = 3;

  /// Screen position in pixels as (x, y, 0).
  engine::Event<engine::Vector3> OnSingleTouchBegin;
  engine::Event<engine::Vector3> OnSingleTouchHold;
  engine::Event<engine::Vector3> OnSingleTouchEnded;
  /// (current − previous finger distance) × PINCH_FACTOR; positive when the fingers spread.
  engine::Event<float> OnPanZoom;
  engine::Event<> OnCheatPanelCalled;

  /// The midpoint of the two fingers at the last pinch event, in screen pixels (the wheel's pinch
  /// sits at the cursor); the zoom keeps the ground under it in place.
  engine::Vector2 pinchCentre() const { return _pinchCentre; }

  /// Whether the pointer (the primary touch) is over a UI object.
  bool IsPointerOverUiObject() const { return IsPointerOverUiObject_CUSTOM(); }

  void Awake() override;
  void Update() override;
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Imp.Default.InputManager")

 private:
  bool IsPointerOverUiObject_CUSTOM() const;
  void CheatPanelProcessing();

  engine::Ref<engine::Component> _eventSystem;
  float _beginSingleTouchTime = 0.0f;  ///< [Units: s] of game time; 0: none recorded
  int32_t _touchCount = 0;
  float _cheatPanelTimer = 0.0f;       ///< [Units: s]
  engine::Vector2 _pinchCentre;
};

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
