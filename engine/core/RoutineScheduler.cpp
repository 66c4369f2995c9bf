/*
 * Polls the innermost suspended coroutine of each started routine and resumes it when its wait is
 * over. A routine runs to its first wait in Start(), then advances through ResumeFrame() and
 * ResumeFixed() until it ends, is stopped or loses its owner. Finish() frees the coroutine but
 * leaves its entry with an empty root, so indices stay valid during a pass; Compact() drops such
 * entries after the frame pass.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Waits compare against frame times that are sums of float steps; a hair of slack makes a
// 0.3 s wait at 60 fps end in frame 18, as the arithmetic intends.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  auto all = std::move(_routines);
  _routines.clear();
  for (auto& s : all) {
    if (s->root) {
      s->root.destroy();
      s->root = {};
    }
    s->stopped = true;
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine) return {};
  auto state = std::make_shared<RoutineState>();
  state->root = routine.release();
  state->current = state->root;
  state->owner = owner;
  if (owner) state->ownerLife = owner->life();
  state->root.promise().state = state.get();
  _routines.push_back(state);
  // Counted before the first resume, because a routine that never waits ends inside it and
  // Finish() takes the count down again.
  if (owner) ++owner->_routineCount;
  // Run to the first wait now, as the engine we mimic does.
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.root) {
    // Destroying the root frees nested routines too: a parent's frame holds the ChildAwaiter that
    // owns its child.
    s.root.destroy();
    s.root = {};
    s.current = {};
  }
  // The life flag outlives the owner, so it is tested before the owner's memory is touched.
  if (s.owner && s.ownerLife && !s.ownerLife->destroyed) --s.owner->_routineCount;
  s.owner = nullptr;
  _dirty = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto& s = handle.state();
  if (!s || !s->root) return;
  s->stopped = true;
  if (!s->resuming) Finish(*s);  // a routine stopping itself is finished when it suspends
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.resuming = true;
  s.current.resume();
  s.resuming = false;
  // Finishing waits until resume() has returned, since destroying a coroutine that is not
  // suspended is undefined behaviour.
  if (s.root && (s.stopped || s.finished || s.root.done())) Finish(s);
}

void RoutineScheduler::StopAllOwnedBy(Component* owner) {
  if (owner->_routineCount == 0) return;
  for (size_t i = 0; i < _routines.size(); ++i) {
    auto s = _routines[i];
    if (s->owner == owner && s->root) {
      s->stopped = true;
      if (!s->resuming) Finish(*s);
    }
  }
}

bool RoutineScheduler::Ready(Routine::promise_type& p, bool fixedPass) const {
  if (fixedPass) return p.wait == WaitKind::FixedUpdate && Time::fixedStepCount() > p.suspendedFixedStep;
  if (Time::frameCount() <= p.suspendedFrame) return false;
  switch (p.wait) {
    case WaitKind::Seconds: return Time::timeAsDouble() + kTimeSlack >= p.until;
    case WaitKind::SecondsRealtime: return Time::realtimeSinceStartupAsDouble() + kTimeSlack >= p.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return !p.predicate || p.predicate();
    case WaitKind::Async: return !p.async || p.async->isDone();
    case WaitKind::None: return true;
    // FixedUpdate is left to the fixed pass. Child marks a waiting parent, whose child is the
    // current coroutine and is polled instead.
    case WaitKind::FixedUpdate:
    case WaitKind::Child: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  // Routines started during this pass are appended and wait for their own next frame.
  size_t n = _routines.size();
  for (size_t i = 0; i < n && i < _routines.size(); ++i) {
    std::shared_ptr<RoutineState> s = _routines[i];
    if (!s->root) continue;
    if (s->ownerLife && s->ownerLife->destroyed) {
      Finish(*s);
      continue;
    }
    auto& p = s->current.promise();
    if (!Ready(p, false)) continue;
    // The old wait is cleared before resuming, because during the call the coroutine may record
    // its next wait in this promise or be freed.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    p.async.reset();
    Resume(*s);
  }
  Compact();
}

void RoutineScheduler::ResumeFixed() {
  size_t n = _routines.size();
  for (size_t i = 0; i < n && i < _routines.size(); ++i) {
    std::shared_ptr<RoutineState> s = _routines[i];
    // Entries whose owner is destroyed are left for ResumeFrame() to finish.
    if (!s->root || (s->ownerLife && s->ownerLife->destroyed)) continue;
    auto& p = s->current.promise();
    if (!Ready(p, true)) continue;
    p.wait = WaitKind::None;
    Resume(*s);
  }
}

void RoutineScheduler::Compact() {
  if (!_dirty) return;
  _dirty = false;
  std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return !s->root; });
}

size_t RoutineScheduler::runningCount() const {
  // Finished entries can linger until Compact(), so live roots are counted rather than the list's
  // size.
  return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](auto& s) { return s->root; }));
}

}  // namespace engine
