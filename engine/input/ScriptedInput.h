// Scripted input: a text file of timed pointer and key actions played into Input as if a person
// did them, so a session of the game can be replayed and tested without anyone at the screen.
// The format is in docs/SCRIPTED-INPUT.md; in short, one action per line:
//
//   <time> tap   <x> <y> [<duration>]
//   <time> drag  <x0> <y0> <x1> <y1> <duration>
//   <time> pinch <amount> <duration> [<x> <y>]
//   <time> hold  <fingers> <duration> [<x> <y>]
//   <time> key   <name> [<duration>]
//
// Times and durations are seconds of unscaled game time since the script began playing (the
// first input frame after it was loaded); positions are screen pixels, (0,0) at the bottom left.
// A script with any malformed line is refused as a whole, the first bad lines logged with their
// numbers, then how many more. A script never puts more than Input::kMaxTouches fingers down at
// once (what a touch screen reports); an action that would is a malformed line.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/input/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptAction {
  enum class Kind { Tap, Drag, Pinch, Hold, Key };
  Kind kind = Kind::Tap;
  int line = 0;             ///< line number in the file, from 1
  double time = 0.0;        ///< [Units: s] since the script began
  double duration = 0.0;    ///< [Units: s] [Limit: >= 0; > 0 for drag and pinch]
  Vector2 from;             ///< tap point, drag start, pinch or hold centre [Units: px]
  Vector2 to;               ///< drag end [Units: px]
  float amount = 0.0f;      ///< pinch: change of the distance between the two fingers [Units: px]
  int fingers = 1;          ///< hold [Limit: 1 .. Input::kMaxTouches]
  KeyCode key = KeyCode::None;

  /// "drag (line 2)".
  std::string Describe() const;
};

struct ScriptParseResult {
  std::vector<ScriptAction> actions;  ///< in time order (ties keep file order)
  std::vector<std::string> errors;    ///< "line 3: ..." for each malformed line
  bool ok() const { return errors.empty(); }
};

/// Parses a script for a screen of `screenSize` pixels (positions must lie on it, and at most
/// Input::kMaxTouches fingers are down at once).
ScriptParseResult ParseInputScript(std::string_view text, Vector2 screenSize);

class ScriptedInput final : public IInputSource {
 public:
  ENGINE_CLASS_NAME("Engine.ScriptedInput")
  /// Distance between the two fingers of a pinch when it starts, unless the pinch closes by
  /// more than that (then the fingers start wider apart).
  static constexpr float kPinchStartDistance = 200.0f;
  /// Spacing of the fingers of a hold around its centre.
  static constexpr float kHoldFingerSpacing = 60.0f;
  /// PlayFile logs at most this many malformed lines, then how many more there were.
  static constexpr size_t kMaxErrorLines = 10;

  explicit ScriptedInput(std::vector<ScriptAction> actions);
  ~ScriptedInput() override;

  /// Reads and parses `path` for the current Screen size and, when every line is good, plays it
  /// (replacing a script already playing). False, with the errors logged, otherwise.
  static bool PlayFile(const std::string& path);
  /// The same for a screen of `screenSize` pixels (a window not opened yet).
  static bool PlayFile(const std::string& path, Vector2 screenSize);
  /// Plays already parsed actions (tests).
  static void Play(std::vector<ScriptAction> actions);
  static void Stop();
  /// The script playing, or nullptr.
  static ScriptedInput* current();

  /// Called when an action has ended (its last finger lifted, its key released).
  static int32_t AddActionEndedListener(std::function<void(const ScriptAction&)> fn);
  static void RemoveActionEndedListener(int32_t id);

  void Pump(double unscaledTime) override;
  bool finished() const;
  size_t actionCount() const { return _actions.size(); }

 private:
  enum class Step { Waiting, Running, Finishing, Done };
  struct Playing {
    ScriptAction action;
    Step step = Step::Waiting;
    std::vector<int32_t> fingerIds;
    bool reported = false;
  };

  void Begin(Playing& p);
  void Advance(Playing& p, double t);
  std::vector<Vector2> FingerPositions(const ScriptAction& a, float progress) const;
  int32_t TakeFingerId();
  void Ended(Playing& p);
  void Pump(Playing& p, double t);

  std::vector<Playing> _playing;        ///< in time order
  size_t _nextWaiting = 0;              ///< the first of _playing not begun
  std::vector<size_t> _underWay;        ///< begun, not yet reported, in order
  std::vector<ScriptAction> _actions;
  /// Finger ids given back by ended actions, the next to take last; constant time either way.
  std::vector<int32_t> _freeFingerIds;
  int32_t _nextFingerId = 100;
  double _start = -1.0;
  bool _reportedFinish = false;
};

}  // namespace engine
