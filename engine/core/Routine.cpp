/*
 * Implements the suspend side of routines: a wait records in the coroutine's promise what it waits
 * for, and the scheduler later polls that record. Nested routines share the root's RoutineState,
 * whose current handle moves to the child on await and back to the parent when the child ends.
 */
#include "engine/core/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

namespace {
// The scheduler requires a later frame than the stored one: a wait begun in frame 7 stores 7 and
// can resume from frame 8. Fixed steps work alike: a stored count of 5 is ready at 6.
void MarkSuspended(Routine::promise_type& p, WaitKind kind) {
  p.wait = kind;
  // Suspended between frames (before the first, or from a test), the next frame may resume it.
  p.suspendedFrame = Time::state().inFrame ? Time::frameCount() : Time::frameCount() - 1;
  p.suspendedFixedStep = Time::fixedStepCount();
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    // A nested routine returned: its parent continues at once, in this same pass.
    if (p.state) p.state->current = p.parent;
    return p.parent;
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

// Returning normally after logging sends the coroutine on to final_suspend, so a parent continues
// as if the failed child had returned.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine: exception: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine: unknown exception");
  }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& cp = child.promise();
  cp.parent = parent;
  cp.state = parent.promise().state;
  parent.promise().wait = WaitKind::Child;
  if (cp.state) cp.state->current = child;
  return child;  // run the child up to its first wait now
}

void Routine::ChildAwaiter::await_resume() noexcept {
  if (child) {
    // Frees the child's frame as soon as it has ended; clearing the handle keeps ~ChildAwaiter
    // from destroying it again.
    child.destroy();
    child = {};
  }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  MarkSuspended(p, WaitKind::Seconds);
  p.until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  MarkSuspended(p, WaitKind::SecondsRealtime);
  p.until = Time::realtimeSinceStartupAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { MarkSuspended(h.promise(), WaitKind::NextFrame); }

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
  MarkSuspended(h.promise(), WaitKind::FixedUpdate);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  MarkSuspended(p, WaitKind::Until);
  // Copied, so the same WaitUntil can be awaited again after the scheduler clears the promise's
  // predicate.
  p.predicate = predicate;
}

void WaitForAsync::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  MarkSuspended(p, WaitKind::Async);
  p.async = operation;
}

}  // namespace engine
