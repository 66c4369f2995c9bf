/*
 * Turns the platform events of a frame into Input::Feed calls. MapFrame hands each event to Map,
 * which feeds mouse, touch, scroll and key input at once but only adds zoom amounts to a pending
 * spread. StepPinch then spends that spread on two virtual fingers, one step per call. The pinch
 * and the held mouse finger live in one static state that carries over between frames, so MapFrame
 * has to run in frames without events too, or the virtual fingers would never lift.
 */
#include "engine/input/PlatformInput.h"

#include "engine/input/PlatformEvents.h"

#include <cmath>

namespace engine {

namespace {

struct PinchState {
  bool active = false;
  int64_t beganFrame = 0;
  double lastActivity = 0.0;
  float pending = 0.0f;   ///< finger spread not applied yet [px]
  float distance = 0.0f;  ///< current spread [px]
  Vector2 centre;
};

struct MapState {
  PinchState pinch;
  // True from the left button's press to its release or cancel; decides whether mouse moves also
  // move finger 0.
  bool mouseFingerDown = false;
};

MapState& M() {
  static MapState m;
  return m;
}

void AddPinch(Vector2 centre, float spread, double now) {
  PinchState& p = M().pinch;
  // The centre stays fixed while a pinch runs, so pointer movement during the gesture does not
  // drag the virtual fingers sideways.
  if (!p.active) p.centre = centre;
  p.pending += spread;
  p.lastActivity = now;
}

Vector2 Half(float d) { return Vector2(d * 0.5f, 0.0f); }

// The virtual fingers go down in one frame and move from the next, so every movement is seen
// as a two-finger move; they lift once the gesture rests.
void StepPinch(double now, int64_t frame) {
  PinchState& p = M().pinch;
  if (p.active && frame > p.beganFrame && p.pending != 0.0f) {
    // The floor of 1 px keeps the fingers from meeting or crossing: at 200 px, a pending -300
    // gives 1, not -100.
    p.distance = std::max(1.0f, p.distance + p.pending);
    p.pending = 0.0f;
    Input::FeedFingerMove(PlatformInput::PINCH_FINGER_A, Vector2(p.centre - Half(p.distance)));
    Input::FeedFingerMove(PlatformInput::PINCH_FINGER_B, Vector2(p.centre + Half(p.distance)));
  } else if (!p.active && p.pending != 0.0f) {
    p.active = true;
    p.beganFrame = frame;
    // Starts wide enough to leave at least 100 px after closing: pending -150 starts at 250 and
    // ends at 100, while +8 starts at 200 and ends at 208. Pending is kept here for the next
    // frame's move.
    p.distance = std::max(PlatformInput::PINCH_START_DISTANCE, -p.pending + PlatformInput::PINCH_START_DISTANCE * 0.5f);
    Input::FeedFingerDown(PlatformInput::PINCH_FINGER_A, Vector2(p.centre - Half(p.distance)));
    Input::FeedFingerDown(PlatformInput::PINCH_FINGER_B, Vector2(p.centre + Half(p.distance)));
  } else if (p.active && p.pending == 0.0f && now - p.lastActivity > PlatformInput::PINCH_REST_TIME) {
    Input::FeedFingerUp(PlatformInput::PINCH_FINGER_A, Vector2(p.centre - Half(p.distance)));
    Input::FeedFingerUp(PlatformInput::PINCH_FINGER_B, Vector2(p.centre + Half(p.distance)));
    p = PinchState{};
  }
}

}  // namespace

KeyCode PlatformInput::ToKeyCode(int32_t k) {
  if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<KeyCode>(k);
  switch (static_cast<Key>(k)) {
    case Key::Backspace: return KeyCode::Backspace;
    case Key::Tab: return KeyCode::Tab;
    case Key::Return: return KeyCode::Return;
    case Key::Escape: return KeyCode::Escape;
    case Key::Space: return KeyCode::Space;
    case Key::Delete: return KeyCode::Delete;
    case Key::Up: return KeyCode::UpArrow;
    case Key::Down: return KeyCode::DownArrow;
    case Key::Left: return KeyCode::LeftArrow;
    case Key::Right: return KeyCode::RightArrow;
    case Key::LeftShift: return KeyCode::LeftShift;
    case Key::RightShift: return KeyCode::RightShift;
    case Key::LeftControl: return KeyCode::LeftControl;
    case Key::RightControl: return KeyCode::RightControl;
    case Key::LeftAlt: return KeyCode::LeftAlt;
    case Key::RightAlt: return KeyCode::RightAlt;
    default: break;
  }
  // Mapped by offset, so F3 (1203) becomes KeyCode::F1 + 2; both enums must keep F1 to F12
  // consecutive.
  if (k >= static_cast<int32_t>(Key::F1) && k <= static_cast<int32_t>(Key::F12))
    return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (k - static_cast<int32_t>(Key::F1)));
  return KeyCode::None;
}

void PlatformInput::Map(const PlatformEvent& e, double now) {
  using T = PlatformEvent::Type;
  MapState& m = M();
  switch (e.type) {
    case T::PointerDown:
      if (!e.isMouse) {
        Input::FeedFingerDown(e.pointerId, e.position);
        break;
      }
      Input::FeedMousePosition(e.position);
      Input::FeedMouseButton(e.button, true);
      if (e.button == 0) {
        Input::FeedFingerDown(MOUSE_FINGER, e.position);
        m.mouseFingerDown = true;
      }
      break;
    case T::PointerMove:
      if (!e.isMouse) {
        Input::FeedFingerMove(e.pointerId, e.position);
        break;
      }
      Input::FeedMousePosition(e.position);
      if (m.mouseFingerDown) Input::FeedFingerMove(MOUSE_FINGER, e.position);
      break;
    case T::PointerUp:
    case T::PointerCancel:
      if (!e.isMouse) {
        if (e.type == T::PointerUp) Input::FeedFingerUp(e.pointerId, e.position);
        else Input::FeedFingerCancel(e.pointerId);
        break;
      }
      Input::FeedMousePosition(e.position);
      Input::FeedMouseButton(e.button, false);
      // A release without a recorded press, such as one after Reset, lifts no finger.
      if (e.button == 0 && m.mouseFingerDown) {
        if (e.type == T::PointerUp) Input::FeedFingerUp(MOUSE_FINGER, e.position);
        else Input::FeedFingerCancel(MOUSE_FINGER);
        m.mouseFingerDown = false;
      }
      break;
    case T::Wheel:
      Input::FeedScroll(e.delta);
      if (e.delta.y != 0.0f) AddPinch(e.position, e.delta.y * WHEEL_NOTCH_DISTANCE, now);
      break;
    case T::Pinch: {
      // Scales the relative change to pixels: 0.1 at a distance of 200 adds 20. The distance
      // excludes spread still pending, so several pinch events in one frame share the same base.
      float base = M().pinch.active ? M().pinch.distance : PINCH_START_DISTANCE;
      AddPinch(e.position, e.pinchDelta * base, now);
      break;
    }
    case T::KeyDown:
    case T::KeyUp:
      if (e.type == T::KeyDown && e.repeat) break;
      if (KeyCode k = ToKeyCode(static_cast<int32_t>(e.key)); k != KeyCode::None) Input::FeedKey(k, e.type == T::KeyDown);
      break;
  }
}

void PlatformInput::MapFrame(double now, int64_t frame) {
  for (const PlatformEvent& e : PlatformEvents::frameEvents()) Map(e, now);
  // Runs after the events, so zoom that arrives this frame puts the fingers down in this same
  // frame.
  StepPinch(now, frame);
}

void PlatformInput::Reset() { M() = MapState{}; }

}  // namespace engine
