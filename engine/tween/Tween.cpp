/*
 * Advances tweens, plays sequences as tweens that drive other tweens, and keeps the list of
 * running ones. Each pass of the manager calls Step, which turns clock time into a position;
 * GotoPosition maps that to a loop and a fraction, calls Apply and then fires callbacks. A
 * sequence's Apply passes its own time on to its children through DriveFromSequence, and the
 * manager skips those children. Callbacks may kill tweens at almost any point, so the code tests
 * the killed flag again after running them, and the manager drops dead entries only between
 * passes.
 */
#include "engine/tween/Tween.h"
#include "engine/core/Assert.h"

#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Steps of the simulated clock add up with rounding error; a tween this close to its end is at it.
constexpr double kEndTolerance = 1e-6;
}  // namespace

// ================================================================================================
// Tween
// ================================================================================================

Tween::Tween(float duration) : _duration(duration > 0.0f ? duration : 0.0) { _lastClock = ClockNow(); }

// Any negative count becomes -1, the endless mark that the rest of the code tests with _loops < 0.
Tween& Tween::SetLoops(int loops, LoopType type) {
  _loops = loops < 0 ? -1 : std::max(loops, 1);
  _loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  _updateType = type;
  _unscaled = ignoreTimeScale;
  // The clocks hold unrelated values: going from a scaled time of 10 to an unscaled 25 without
  // this would make the next step 15 seconds long.
  _lastClock = ClockNow();
  return *this;
}

// A null target clears the key but keeps an earlier life link; SetLink(nullptr) is what drops
// that.
Tween& Tween::SetTarget(const Object* target) {
  _target = target;
  if (target) _life = target->life();
  return *this;
}

Tween& Tween::SetLink(const Object* o) {
  _life = o ? o->life() : nullptr;
  return *this;
}

double Tween::ClockNow() const {
  const TimeState& s = Time::state();
  // Fixed updates use the fixed clock whatever ignoreTimeScale says.
  if (_updateType == UpdateType::Fixed) return s.fixedTime;
  return _unscaled ? s.unscaledTime : s.time;
}

double Tween::totalDuration() const {
  // With an infinite total, the end test in GotoPosition never succeeds for endless tweens.
  if (_loops < 0) return std::numeric_limits<double>::infinity();
  return _duration * _loops;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(_duration);
  return _loops < 0 ? -1.0f : static_cast<float>(totalDuration());
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops || _duration <= 0.0) return static_cast<float>(_position);
  // Takes off the whole loops already played: a duration of 2 at position 5 gives 1.
  double local = _position - _duration * std::min<double>(_completedLoops, std::floor(_position / _duration));
  return static_cast<float>(local);
}

void Tween::Play() {
  if (_killed || _playing) return;
  _playing = true;
  // Time spent paused must not count as played time.
  _lastClock = ClockNow();
}

void Tween::Pause() {
  if (_killed) return;
  _playing = false;
}

void Tween::EnsureStarted(bool callbacks) {
  if (_started) return;
  // Restart leaves this flag set, so start values are read once in a tween's life and a replay
  // begins from the same ones.
  _started = true;
  Startup();
  if (callbacks && _onStart) Fire(_onStart);
}

void Tween::Step() {
  if (_killed) return;
  if (_life && _life->destroyed) {  // the animated object is gone: no callback may touch it
    FinishKill(false);
    return;
  }
  double now = ClockNow();
  double dt = (now - _lastClock) * timeScale;
  // Moved on even while paused or frozen, so that time is dropped and not saved up.
  _lastClock = now;
  if (!_playing || !(dt > 0.0)) return;
  if (_delayElapsed < _delay) {
    _delayElapsed += dt;
    if (_delayElapsed < _delay - kEndTolerance) return;
    // What is left after the delay goes to the tween: 0.53 elapsed of a 0.5 delay moves it by
    // 0.03. Within the tolerance this can be slightly negative, which GotoPosition clamps to 0.
    dt = _delayElapsed - _delay;
    _delayElapsed = _delay;
  }
  GotoPosition(_position + dt, true);
}

// The one place where position, loop count and completion change. With a duration of 2 and 3
// loops, position 5 gives q = 2.5, so loop 2 at fraction 0.5. Without callbacks it returns before
// the auto-kill too, so a silent jump to the end leaves the tween active.
void Tween::GotoPosition(double position, bool callbacks) {
  if (_killed) return;
  EnsureStarted(callbacks);
  if (_killed) return;  // OnStart may kill
  double total = totalDuration();
  position = std::max(position, 0.0);
  bool finished = position >= total - kEndTolerance;
  if (finished) position = total;

  int loop;
  double t;
  // Avoids dividing by zero: the end value is applied at once, and only an endless tween stays
  // unfinished.
  if (_duration <= 0.0) {
    loop = _loops < 0 ? 0 : _loops - 1;
    t = 1.0;
    finished = _loops >= 0;
  } else if (finished) {
    // The end belongs to the last loop at fraction 1; plain division would give the start of a
    // loop that does not exist.
    loop = _loops - 1;
    t = 1.0;
  } else {
    // One division and a truncation (the position is never negative, so it floors): this runs
    // for every playing tween every frame.
    const double q = position / _duration;
    loop = static_cast<int>(q);
    t = q - loop;
  }
  // Kept so that a long step reports each loop it crossed: from 0.4 to 1.6 with a duration of 0.5
  // fires OnStepComplete three times.
  int prevLoops = _completedLoops;
  _completedLoops = finished ? _loops : loop;
  _position = position;
  bool backwards = _loopType == LoopType::Yoyo && (loop % 2) == 1;
  float linear = static_cast<float>(backwards ? 1.0 - t : t);
  Apply(EaseEvaluate(_ease, linear), loop);

  bool wasComplete = _complete;
  _complete = finished;
  if (!callbacks) return;
  if (_stepCallbacks) {
    if (_onUpdate) Fire(_onUpdate);
    if (_killed) return;
    if (_onStepComplete)
      for (int i = prevLoops; i < _completedLoops && !_killed; ++i) Fire(_onStepComplete);
  }
  // Testing wasComplete stops a finished tween without auto-kill from firing OnComplete at every
  // later step. Sequence children are not auto-killed, because the sequence may play them again.
  if (finished && !wasComplete && !_killed) {
    if (_onComplete) Fire(_onComplete);
    if (_autoKill && !_sequence && !_killed) FinishKill(true);
  }
}

void Tween::DriveFromSequence(double localTime, bool callbacks) {
  double p = localTime - _delay;
  if (p < 0.0) {
    // The timeline moved back before this tween's start, so it is rewound silently. One that never
    // started is left alone and its start values stay unread.
    if (_started && (_position > 0.0 || _complete)) {
      _complete = false;
      GotoPosition(0.0, false);
    }
    return;
  }
  if (_complete && p >= totalDuration()) return;  // already at its end
  // Cleared so that OnComplete can fire again when a looping sequence replays the tween.
  if (_complete) _complete = false;
  GotoPosition(p, callbacks);
}

void Tween::Restart(bool includeDelay) {
  if (_killed) return;
  if (includeDelay) _delayElapsed = 0.0;
  _complete = false;
  _completedLoops = 0;
  if (auto* s = dynamic_cast<Sequence*>(this)) {
    // Back before the timeline, so callbacks placed at time 0 can fire again.
    s->_prevTime = -1.0;
    s->_prevLoop = 0;
  }
  if (_started) GotoPosition(0.0, false);
  _playing = true;
  _lastClock = ClockNow();
}

void Tween::Complete() {
  if (_killed || _sequence || _loops < 0) return;
  _delayElapsed = _delay;
  GotoPosition(totalDuration(), true);
}

void Tween::Kill(bool complete) {
  if (_killed || _sequence) return;
  if (complete) Complete();
  // Complete may already have killed the tween; an endless one, or one without auto-kill, still
  // needs this.
  if (!_killed) FinishKill(true);
}

void Tween::FinishKill(bool callbacks) {
  if (_killed) return;
  // Set before any callback runs, so a Kill from inside OnKill returns at once.
  _killed = true;
  _playing = false;
  if (auto* s = dynamic_cast<Sequence*>(this)) s->KillChildren();
  // Moved out first, because ReleaseCallbacks would clear it before it could run.
  Callback onKill = std::move(_onKill);
  _onKill = nullptr;
  // Captured state goes with the tween, but not while one of its callbacks is still running.
  if (_callbackDepth == 0) ReleaseCallbacks();
  if (callbacks && onKill) onKill();
}

void Tween::Fire(const Callback& fn) {
  TweenPtr keep = weak_from_this().lock();  // a callback may drop the last handle
  ++_callbackDepth;
  fn();
  --_callbackDepth;
  // Callbacks can nest, and destroying a function object while it runs is undefined, so only the
  // outermost call releases them.
  if (_callbackDepth == 0 && _killed) ReleaseCallbacks();
}

void Tween::ReleaseCallbacks() {
  _onStart = _onUpdate = _onStepComplete = _onComplete = _onKill = nullptr;
  _stepCallbacks = false;
}

void Tween::Goto(float time, bool andPlay) {
  if (_killed || _sequence) return;
  _delayElapsed = _delay;
  GotoPosition(std::max(0.0, static_cast<double>(time)), false);
  _playing = andPlay;
  _lastClock = ClockNow();
}

// ================================================================================================
// Sequence
// ================================================================================================

Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

void Sequence::Add(double start, const TweenPtr& t) {
  if (!t || t.get() == this) return;
  ENGINE_ASSERT(!t->_sequence, "A tween can be in one sequence only: make a new tween for the second sequence");
  if (t->_sequence) return;
  t->_sequence = this;
  t->_playing = true;
  _items.push_back({start, t, nullptr});
  // An endless child counts as one loop, since the sequence needs a finite length. Otherwise start
  // 1, delay 0.5 and two loops of 1 second stretch it to 3.5.
  double length = t->_loops < 0 ? t->_duration : t->totalDuration();
  SetDurationInternal(std::max(durationInternal(), start + t->_delay + length));
}

Sequence& Sequence::Append(const TweenPtr& t) {
  // Remembered for Join; Insert, intervals and callbacks leave it unchanged.
  _lastStart = durationInternal();
  Add(_lastStart, t);
  return *this;
}
Sequence& Sequence::Join(const TweenPtr& t) {
  Add(_lastStart, t);
  return *this;
}
Sequence& Sequence::Insert(float atTime, const TweenPtr& t) {
  Add(std::max(0.0f, atTime), t);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  SetDurationInternal(durationInternal() + std::max(0.0f, seconds));
  return *this;
}
Sequence& Sequence::AppendCallback(Callback fn) {
  _items.push_back({durationInternal(), nullptr, std::move(fn)});
  return *this;
}
Sequence& Sequence::InsertCallback(float atTime, Callback fn) {
  _items.push_back({std::max(0.0f, atTime), nullptr, std::move(fn)});
  SetDurationInternal(std::max(durationInternal(), static_cast<double>(atTime)));
  return *this;
}

void Sequence::Apply(float e, int loop) {
  double duration = durationInternal();
  double time = e * duration;
  if (loop != _prevLoop) {
    // A new loop: on restart, play the rest of the previous one first; then start over.
    if (_loopType != LoopType::Yoyo)
      for (size_t i = 0; i < _items.size() && IsActive(); ++i) {
        Item& it = _items[i];
        // If a 2 second sequence steps from 1.9 to 0.1 of the next loop, this brings the children
        // to their ends before the pass below rewinds them.
        if (it.tween) it.tween->DriveFromSequence(duration - it.start, true);
        else if (it.callback && it.start > _prevTime) {
          Callback fn = it.callback;
          fn();
        }
      }
    // Yoyo turns around where it is, so no callback fires on the turning step; otherwise -1 lets
    // those at time 0 fire again.
    _prevTime = _loopType == LoopType::Yoyo ? time : -1.0;
    _prevLoop = loop;
  }
  // Nested tweens in timeline order; callbacks fire once when the timeline passes them forwards.
  for (size_t i = 0; i < _items.size(); ++i) {
    Item& it = _items[i];
    if (it.tween) {
      double local = time - it.start;
      // A child not yet reached is skipped, which delays reading its start values until its turn.
      if (local >= 0.0 || it.tween->_started) it.tween->DriveFromSequence(local, true);
    } else if (it.callback && it.start > _prevTime && it.start <= time) {
      Callback fn = it.callback;  // the callback may edit the sequence
      fn();
    }
    if (!IsActive()) return;
  }
  // Also falls while playing backwards, which arms the callbacks for the next forward pass.
  _prevTime = time;
}

void Sequence::KillChildren() {
  for (auto& it : _items)
    if (it.tween) {
      // Detached first, so a handle kept elsewhere does not point to the sequence. The children
      // end without OnKill.
      it.tween->_sequence = nullptr;
      it.tween->FinishKill(false);
    }
}

// ================================================================================================
// TweenManager
// ================================================================================================

namespace {
using Owned = PerRuntime<TweenManager, RuntimeService::Tweens>;
}

TweenManager& TweenManager::Get() {
  return Owned::Get([](Runtime& rt, TweenManager& m) {
    rt.AddHook(FramePhase::Tweens, [&m] { m.Update(UpdateType::Normal); });
    rt.AddHook(FramePhase::FixedTweens, [&m] { m.Update(UpdateType::Fixed); });
  });
}

TweenManager* TweenManager::Find() { return Owned::Find(); }

void TweenManager::Add(const TweenPtr& t) {
  if (t) _tweens.push_back(t);
}

// Returns its own handles, so callers can run callbacks that add tweens without disturbing their
// loop.
std::vector<TweenPtr> TweenManager::TweensOf(const void* target) const {
  std::vector<TweenPtr> out;
  for (auto& t : _tweens)
    if (t->IsActive() && !t->inSequence() && t->target() == target) out.push_back(t);
  return out;
}

int TweenManager::Kill(const void* target, bool complete) {
  int n = 0;
  for (auto& t : TweensOf(target)) {
    t->Kill(complete);
    ++n;
  }
  Compact();
  return n;
}

int TweenManager::KillAll(bool complete) {
  // Copied because a callback run by Kill may add to the list; tweens added that way are not
  // killed here.
  std::vector<TweenPtr> all = _tweens;
  int n = 0;
  for (auto& t : all)
    if (t->IsActive() && !t->inSequence()) {
      t->Kill(complete);
      ++n;
    }
  Compact();
  return n;
}

int TweenManager::Complete(const void* target) {
  int n = 0;
  for (auto& t : TweensOf(target)) {
    t->Complete();
    // Endless tweens are counted too, though Complete leaves them as they are.
    ++n;
  }
  Compact();
  return n;
}

int TweenManager::Pause(const void* target) {
  int n = 0;
  for (auto& t : TweensOf(target)) {
    // Counts only the tweens whose state changes.
    if (t->IsPlaying()) ++n;
    t->Pause();
  }
  return n;
}

int TweenManager::Play(const void* target) {
  int n = 0;
  for (auto& t : TweensOf(target)) {
    if (!t->IsPlaying()) ++n;
    t->Play();
  }
  return n;
}

bool TweenManager::IsTweening(const void* target, bool alsoPaused) const {
  for (auto& t : _tweens)
    if (t->IsActive() && !t->inSequence() && t->target() == target && (alsoPaused || t->IsPlaying())) return true;
  return false;
}

int TweenManager::activeCount() const {
  int n = 0;
  for (auto& t : _tweens)
    if (t->IsActive() && !t->inSequence()) ++n;
  return n;
}

void TweenManager::Update(UpdateType type) {
  ++_updating;
  // Tweens added by callbacks during this pass wait for the next one. The list keeps every tween
  // until the compaction after the pass, so a plain pointer stays good through its callbacks
  // (growing the list moves the handles, not the tweens), and the pass costs no reference counts.
  size_t count = _tweens.size();
  bool ended = false;
  for (size_t i = 0; i < count; ++i) {
    Tween* t = _tweens[i].get();
    if (!t->IsActive() || t->inSequence()) {
      ended = true;  // killed, or taken into a sequence, since the last pass
      continue;
    }
    if (t->updateType() != type) continue;
    t->Step();
    ended |= !t->IsActive();
  }
  --_updating;
  // Only a pass that saw a tween end pays for the compaction.
  if (ended) Compact();
}

void TweenManager::Compact() {
  // Erasing during a pass would shift entries under its index and could free the tween whose Step
  // is still running.
  if (_updating) return;
  std::erase_if(_tweens, [](const TweenPtr& t) { return !t->IsActive() || t->inSequence(); });
}

}  // namespace engine
