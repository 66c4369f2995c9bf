// The desktop window's raw events (PlatformEvents) mapped onto Input, once per frame at the start
// of Input::Update:
//   - the mouse stands in for one finger: the left button down, dragging and up are finger 0 down,
//     moving and up (so a drag pans and a click taps); every button and the position also feed the
//     mouse state;
//   - touch-screen fingers are fingers 1, 2, ...;
//   - the wheel and the trackpad pinch (or Ctrl + wheel) zoom through a pinch of two virtual
//     fingers around the pointer, which spread or close by the gesture's amount and are lifted
//     once the gesture has rested for PINCH_REST_TIME; the wheel also feeds mouseScrollDelta;
//   - keys feed the keyboard state (key repeats are not new presses).
// Main thread only.
#pragma once

#include "engine/input/Input.h"

namespace engine {

struct PlatformEvent;

class PlatformInput {
 public:
  static constexpr int32_t MOUSE_FINGER = 0;
  static constexpr int32_t PINCH_FINGER_A = 50;
  static constexpr int32_t PINCH_FINGER_B = 51;
  static constexpr float PINCH_START_DISTANCE = 200.0f;  ///< [Units: px] between the virtual fingers
  static constexpr float WHEEL_NOTCH_DISTANCE = 8.0f;     ///< [Units: px] of finger spread per notch
  static constexpr float PINCH_REST_TIME = 0.2f;          ///< [Units: s] unscaled

  /// Maps this frame's platform events (Input::Update calls this).
  static void MapFrame(double unscaledTime, int64_t frame);
  static void Map(const PlatformEvent& e, double unscaledTime);
  static void Reset();
  /// KeyCode of a platform key, KeyCode::None when it has none.
  static KeyCode ToKeyCode(int32_t platformKey);
};

}  // namespace engine
