// Input: the touches, pointer and keyboard state of the current frame, read anywhere on the main
// thread, in the shape a mobile engine offers (touchCount, GetTouch with phases, mousePosition,
// GetKey...). Screen positions are pixels with (0,0) at the bottom left.
//
// Sources (the desktop platform, scripted input, tests) do not write the frame state: they queue
// raw finger, mouse and key events through the Feed* calls at any time. Once per frame, in
// FramePhase::Input, Input::Update pumps the registered sources, then turns the queue into the
// frame's state: a finger that went down is Began, one whose position changed is Moved (with its
// deltaPosition since the previous frame), an unchanged one Stationary, one lifted Ended and one
// cut off Canceled; Ended and Canceled touches stay listed for that one frame. A finger that goes
// down and up before a frame ran is still seen as Began, then Ended one frame later, so a quick
// click is never lost.
//
// Attach(runtime) installs the frame hook; it detaches by itself when that runtime goes away.
// Main thread only.
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int32_t fingerId = 0;
  Vector2 position;          ///< [Units: px]
  Vector2 deltaPosition;     ///< [Units: px] movement since the previous frame
  float deltaTime = 0.0f;    ///< [Units: s] since the touch last changed
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int32_t {
  None = 0,
  Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
};

/// "Space", "A", "Alpha1" (or "1"), "F5", "LeftArrow"...; KeyCode::None when unknown. Case-insensitive.
KeyCode KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

/// Something that feeds input each frame (scripted input); pumped at the start of Input::Update.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  /// Queue this frame's events. `unscaledTime` is the unscaled game time of the frame.
  virtual void Pump(double unscaledTime) = 0;
};

/// What Input::Update hands its frame reader once the frame's state is built.
struct InputFrame {
  const std::vector<Touch>& touches;  ///< this frame's touches, as GetTouch lists them
  Vector2 mouse;                      ///< [Units: px] the mouse now
  Vector2 mouseBefore;                ///< [Units: px] the mouse in the previous frame
  Vector2 scroll;                     ///< this frame's wheel movement
};

class Input {
 public:
  static constexpr int kMaxTouches = 10;

  // ---- the frame's state ----
  static int touchCount();
  /// Touch `index` of the frame (0 .. touchCount-1), in the order the fingers went down.
  /// Out of range gives a default Touch (and asserts in debug builds).
  static Touch GetTouch(int index);
  static bool touchSupported() { return true; }

  /// The pointer: the first touch when a finger is down, else the mouse.
  static Vector3 mousePosition();
  /// 0 primary, 1 secondary, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Wheel movement of the frame (y: up is positive).
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();

  // ---- feeding (sources) ----
  static void FeedFingerDown(int32_t fingerId, Vector2 position);
  static void FeedFingerMove(int32_t fingerId, Vector2 position);
  static void FeedFingerUp(int32_t fingerId, Vector2 position);
  static void FeedFingerCancel(int32_t fingerId);
  static void FeedMousePosition(Vector2 position);
  static void FeedMouseButton(int button, bool down);
  static void FeedScroll(Vector2 delta);
  static void FeedKey(KeyCode key, bool down);

  static void AddSource(IInputSource* source);
  static void RemoveSource(IInputSource* source);

  // ---- frame loop ----
  /// Installs the FramePhase::Input hook on `runtime` and clears the state (once per runtime).
  static void Attach(Runtime& runtime);
  /// Attaches to the live runtime unless already attached to it.
  static void EnsureAttached();
  static bool attached();
  /// Pumps the sources, then builds the frame's state from the queued events, then hands the
  /// new frame to the frame reader.
  static void Update();
  /// The one reader of each new frame, called at the end of Update: the UI's event system, which
  /// installs itself (engine/ui) when enabled. Input includes nothing above it. nullptr: none.
  using FrameReader = void (*)(const InputFrame& frame);
  static void SetFrameReader(FrameReader reader);
  /// Clears the frame state and the queue (sources stay registered).
  static void Reset();
};

}  // namespace engine
