// Tween: a value animated over time. The tween manager of the running Runtime advances every
// playing tween once per frame (FramePhase::Tweens) or per fixed step (FramePhase::FixedTweens),
// by the scaled or the unscaled clock, times the tween's own timeScale. Time counts from the
// moment the tween is created: a tween made during a frame first moves in the next one, so on
// the simulated clock it ends exactly `duration` seconds later, the last step setting the end
// value exactly; OnComplete runs once, and a finished tween is killed (unless SetAutoKill(false)).
// Loops repeat the tween (-1: endlessly): Restart jumps back, Yoyo plays back and forth,
// Incremental adds the change each loop. Start values are read when the tween first moves
// (after its delay). A tween linked to an Object (SetTarget, SetLink) is killed silently, without
// callbacks, once that object is destroyed. Tweens are shared: the manager and any caller may keep
// the handle (TweenPtr); a killed tween stays a valid, inactive object. Main thread only.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class UpdateType { Normal = 0, Fixed = 1 };

class Sequence;
class TweenManager;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- settings (chainable; set them before the tween first moves) ----
  Tween& SetEase(Ease e) { _ease = e; return *this; }
  Tween& SetDelay(float seconds) { _delay = seconds > 0.0f ? seconds : 0.0f; return *this; }
  /// loops: number of plays (-1: endless, 0 counts as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  Tween& SetUpdate(bool ignoreTimeScale) { return SetUpdate(_updateType, ignoreTimeScale); }
  /// Key for Kill/IsTweening by target; an Object target also links the tween's life to it.
  Tween& SetTarget(const Object* target);
  Tween& SetTarget(const void* key) { _target = key; return *this; }
  /// Kills the tween silently once `o` is destroyed.
  Tween& SetLink(const Object* o);
  Tween& SetAutoKill(bool autoKill) { _autoKill = autoKill; return *this; }
  /// The end value is added to the start value.
  Tween& SetRelative(bool relative = true) { _relative = relative; return *this; }
  /// The duration is a speed (units per second) for tweens that know their length (paths).
  Tween& SetSpeedBased(bool speedBased = true) { _speedBased = speedBased; return *this; }
  Tween& SetTimeScale(float scale) { timeScale = scale; return *this; }

  Tween& OnStart(Callback fn) { _onStart = std::move(fn); return *this; }
  Tween& OnUpdate(Callback fn) { _onUpdate = std::move(fn); return NoteStepCallbacks(); }
  Tween& OnStepComplete(Callback fn) { _onStepComplete = std::move(fn); return NoteStepCallbacks(); }
  Tween& OnComplete(Callback fn) { _onComplete = std::move(fn); return *this; }
  Tween& OnKill(Callback fn) { _onKill = std::move(fn); return *this; }

  /// Multiplies this tween's time (0 freezes it). Read every step.
  float timeScale = 1.0f;

  // ---- control ----
  void Play();
  void Pause();
  void TogglePause() { _playing ? Pause() : Play(); }
  /// Back to the start (and its delay, when asked), playing.
  void Restart(bool includeDelay = true);
  /// Jumps to the end: end values, OnComplete once, then killed when auto-kill is on.
  /// Endless tweens cannot complete.
  void Complete();
  /// Stops the tween for good; with `complete` it first jumps to the end (OnComplete runs).
  void Kill(bool complete = false);
  /// Jumps to a time (seconds, loops included, delay excluded) without callbacks; pauses unless
  /// `andPlay`.
  void Goto(float time, bool andPlay = false);

  // ---- state ----
  bool IsActive() const { return !_killed; }
  bool IsPlaying() const { return !_killed && _playing; }
  bool IsComplete() const { return _complete; }
  /// One loop, or all loops (-1 for endless).
  float Duration(bool includeLoops = true) const;
  /// Time played, loops included or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const { return _completedLoops; }
  int Loops() const { return _loops; }
  const void* target() const { return _target; }
  UpdateType updateType() const { return _updateType; }
  bool isIndependentUpdate() const { return _unscaled; }
  bool isSpeedBased() const { return _speedBased; }
  bool inSequence() const { return _sequence != nullptr; }

 protected:
  explicit Tween(float duration);
  /// Reads start values; called once, when the tween first moves.
  virtual void Startup() {}
  /// Sets the value for the eased fraction `e` of loop `loop` (0-based).
  virtual void Apply(float e, int loop) = 0;
  bool relative() const { return _relative; }
  bool incremental() const { return _loopType == LoopType::Incremental; }
  void SetDurationInternal(double d) { _duration = d; }
  double durationInternal() const { return _duration; }

 private:
  friend class TweenManager;
  friend class Sequence;

  void Step();                                       ///< manager: one update
  void GotoPosition(double position, bool callbacks);
  void DriveFromSequence(double localTime, bool callbacks);  ///< delay included
  double totalDuration() const;
  double ClockNow() const;
  void EnsureStarted(bool callbacks);
  void FinishKill(bool callbacks);
  void Fire(const Callback& fn);   ///< runs a callback; a kill inside it releases the callbacks after
  void ReleaseCallbacks();
  Tween& NoteStepCallbacks() {
    _stepCallbacks = _onUpdate || _onStepComplete;
    return *this;
  }

  // What a frame's step reads comes first, in the object's first two cache lines (with the
  // virtual table pointer and timeScale); settings and callbacks follow.
  double _duration;
  double _position = 0.0;   ///< loops included, delay excluded
  double _delayElapsed = 0.0;
  double _lastClock = 0.0;
  float _delay = 0.0f;
  int _loops = 1;
  int _completedLoops = 0;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::OutQuad;
  UpdateType _updateType = UpdateType::Normal;
  bool _unscaled = false;
  bool _autoKill = true;
  bool _playing = true;
  bool _started = false;
  bool _complete = false;
  bool _killed = false;
  bool _stepCallbacks = false;  ///< OnUpdate or OnStepComplete is set
  bool _relative = false;
  bool _speedBased = false;
  Sequence* _sequence = nullptr;
  std::shared_ptr<LifeFlag> _life;
  const void* _target = nullptr;
  int _callbackDepth = 0;
  Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
