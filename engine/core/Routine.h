// Routines: C++20 coroutines that wait across frames, started on a Component.
//
//   Routine Blink(Image* img) {
//     while (true) { img->set_enabled(!img->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   RoutineHandle h = component->StartRoutine(Blink(img));
//
// A routine runs synchronously up to its first co_await, then is resumed by the engine on the
// main thread, never in the frame in which it suspended: frame waits in the routine pass after
// Update, WaitForFixedUpdate after the next fixed step. Awaiting another Routine runs it
// inside this one and continues when it returns. A routine's handle tells whether it is still
// running and stops it.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

/// Something that completes later (an HTTP request, a scene load). Polled once a frame.
class IAsyncOperation {
 public:
  virtual ~IAsyncOperation() = default;
  virtual bool isDone() const = 0;
  /// 0..1 where the operation can tell; 1 when done.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, FixedUpdate, Until, Async, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;                       ///< Seconds / SecondsRealtime
    int64_t suspendedFrame = -1;              ///< never resumed in this frame
    int64_t suspendedFixedStep = -1;
    std::function<bool()> predicate;          ///< Until
    std::shared_ptr<IAsyncOperation> async;   ///< Async (kept alive while awaited)
    std::coroutine_handle<promise_type> parent;
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(_h); }
  Handle release() { return std::exchange(_h, {}); }

  /// Awaiting a routine runs it as a nested step of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept;
    ~ChildAwaiter() {
      if (child) child.destroy();
    }
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  Handle _h;
};

/// Scheduler entry of one started routine.
struct RoutineState {
  Routine::Handle root;
  Routine::Handle current;   ///< the innermost awaiting coroutine
  Component* owner = nullptr;
  std::shared_ptr<struct LifeFlag> ownerLife;
  bool finished = false;
  bool stopped = false;
  bool resuming = false;  ///< inside resume(): a stop then only marks it
};

/// Returned by StartRoutine. Empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
  bool running() const { return _state && !_state->finished && !_state->stopped; }
  explicit operator bool() const { return static_cast<bool>(_state); }
  const std::shared_ptr<RoutineState>& state() const { return _state; }
  bool operator==(const RoutineHandle& o) const { return _state == o._state; }

 private:
  std::shared_ptr<RoutineState> _state;
};

// ---- Awaitables --------------------------------------------------------------------------------
// Each is a small value; they may be kept and awaited again (see the wait cache of the game).
// The ones holding something with a destructor have constructors on purpose: g++ 12 destroys
// the members of a braced aggregate temporary twice when it is awaited (`co_await X{...}`).
// Keep it that way for any new awaitable that owns memory.
// The same compiler also destroys twice any other temporary with a destructor made inside the
// co_await expression, such as a lambda that captures a std::string or a shared_ptr by value.
// Name such a lambda first:
//   auto loaded = [op] { return op->isDone(); };   // not co_await WaitUntil{[op] {...}}
//   co_await WaitUntil{loaded};
// Lambdas capturing only references or `this` are safe inline.

/// Waits `seconds` of scaled game time.
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes after the next fixed step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which the predicate holds.
struct WaitUntil {
  WaitUntil() = default;
  WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}  // NOLINT: WaitUntil{[] {...}}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which the operation is done.
struct WaitForAsync {
  WaitForAsync() = default;
  WaitForAsync(std::shared_ptr<IAsyncOperation> op) : operation(std::move(op)) {}  // NOLINT: WaitForAsync{op}
  std::shared_ptr<IAsyncOperation> operation;
  bool await_ready() const noexcept { return !operation || operation->isDone(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
