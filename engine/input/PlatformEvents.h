// PlatformEvents: the desktop window's raw input, as plain events for the input module.
//
// The input module owns these events; the platform layer (SDL2 window) pushes the events of a frame before the frame runs; they stay
// readable through `frameEvents()` during the whole frame (the input module reads them in the
// FramePhase::Input hook) and are cleared after the frame. Keyboard and mouse state are kept
// alongside. Header-only so that engine modules can read it without linking the platform.
//
// Conventions:
//   - positions in screen pixels (drawable pixels on high-DPI screens), (0,0) at the bottom left;
//   - the mouse is pointer 0 (the first touch, left button); touch-screen fingers are pointers
//     1, 2, ... in the order they went down (ids are reused after release);
//   - Wheel: `delta.y` > 0 scrolls up / away from the user (zoom in), in wheel notches;
//   - Pinch: `pinchDelta` is the relative change of the finger distance in this event
//     (> 0 fingers apart, zoom in), from a two-finger trackpad or touch-screen gesture, or from
//     Ctrl + wheel (trackpads often send a pinch that way); `position` is its centre;
//   - Key: `key` is a Key value (letters and digits are their lower-case ASCII codes).
// Main thread only.
#pragma once

#include "engine/math/Vector.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

enum class Key : int32_t {
  None = 0,
  Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
  // '0'..'9' and 'a'..'z' are their ASCII codes
  Delete = 127,
  Up = 1001, Down, Left, Right, Home, End, PageUp, PageDown,
  LeftShift = 1101, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1 = 1201, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct PlatformEvent {
  enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, PointerCancel, Wheel, Pinch, KeyDown, KeyUp };
  Type type = Type::PointerMove;
  int32_t pointerId = 0;     ///< 0 the mouse, 1.. touch-screen fingers
  bool isMouse = true;
  int32_t button = 0;        ///< mouse button: 0 left, 1 right, 2 middle
  Vector2 position;          ///< [Units: px] bottom-left origin
  Vector2 delta;             ///< PointerMove: movement in px; Wheel: notches
  float pinchDelta = 0.0f;   ///< Pinch: relative distance change
  Key key = Key::None;
  bool repeat = false;       ///< KeyDown from key repeat
  double time = 0.0;         ///< [Units: s] Time::realtimeSinceStartup when it happened
};

class PlatformEvents {
 public:
  static void Push(const PlatformEvent& e) {
    S().events.push_back(e);
    switch (e.type) {
      case PlatformEvent::Type::KeyDown: SetKey(e.key, true); break;
      case PlatformEvent::Type::KeyUp: SetKey(e.key, false); break;
      case PlatformEvent::Type::PointerDown:
      case PlatformEvent::Type::PointerMove:
        if (e.isMouse) {
          S().mousePosition = e.position;
          S().mousePresent = true;
        }
        if (e.isMouse && e.type == PlatformEvent::Type::PointerDown) S().mouseButtons |= 1u << (e.button & 7);
        break;
      case PlatformEvent::Type::PointerUp:
      case PlatformEvent::Type::PointerCancel:
        if (e.isMouse) S().mouseButtons &= ~(1u << (e.button & 7));
        break;
      default: break;
    }
  }
  /// The events of the current frame, oldest first.
  static const std::vector<PlatformEvent>& frameEvents() { return S().events; }
  /// Called by the platform after each frame (the vector's storage is kept: no allocation per frame).
  static void EndFrame() { S().events.clear(); }
  /// Forgets everything (tests, focus loss).
  static void Reset() { S() = State{}; }

  static bool IsKeyDown(Key k) {
    auto& d = S().keysDown;
    return std::find(d.begin(), d.end(), k) != d.end();
  }
  static bool IsMouseButtonDown(int button) { return (S().mouseButtons >> (button & 7)) & 1u; }
  static Vector2 mousePosition() { return S().mousePosition; }
  static bool mousePresent() { return S().mousePresent; }

 private:
  struct State {
    std::vector<PlatformEvent> events;
    std::vector<Key> keysDown;
    uint32_t mouseButtons = 0;
    Vector2 mousePosition;
    bool mousePresent = false;
  };
  static State& S() {
    static State s;
    return s;
  }
  static void SetKey(Key k, bool down) {
    auto& d = S().keysDown;
    auto it = std::find(d.begin(), d.end(), k);
    if (down && it == d.end()) d.push_back(k);
    if (!down && it != d.end()) d.erase(it);
  }
};

}  // namespace engine
