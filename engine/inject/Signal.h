// Typed signals with up to four arguments. A signal type is a named subclass:
//   class SaveSignal : public Signal<std::shared_ptr<ISaveable>> {};
// The listeners are an engine::Event, with its rule for changes during a dispatch: a listener
// removed during a dispatch is not called afterwards; one added is first called by the next
// dispatch. Commands bound to a signal (CommandBinder) listen
// through the type-erased form, which passes the arguments as an ArgList for injection:
// an argument std::shared_ptr<X> (or X*) is offered under the key X, any other value V under V.
// Main thread only.
#pragma once

#include "engine/core/Event.h"
#include "engine/inject/InjectionBinder.h"

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace engine::inject {

namespace detail {
template <class A>
struct ArgKey {
  using type = std::decay_t<A>;
  static std::shared_ptr<void> Wrap(const A& a) { return std::make_shared<type>(a); }
};
template <class X>
struct ArgKey<std::shared_ptr<X>> {
  using type = X;
  static std::shared_ptr<void> Wrap(const std::shared_ptr<X>& a) {
    return std::const_pointer_cast<std::remove_const_t<X>>(a);
  }
};
template <class X>
struct ArgKey<X*> {
  using type = X;
  static std::shared_ptr<void> Wrap(X* a) { return std::shared_ptr<void>(const_cast<std::remove_const_t<X>*>(a), [](void*) {}); }
};
}  // namespace detail

class SignalBase {
 public:
  virtual ~SignalBase() = default;
  using ErasedListener = std::function<void(const ArgList&)>;
  /// Adds a listener that receives the arguments as an ArgList (the command binder uses this).
  virtual int32_t AddErasedListener(ErasedListener fn) = 0;
  virtual void RemoveListener(int32_t id) = 0;
  virtual void RemoveAllListeners() = 0;
  virtual size_t listenerCount() const = 0;
};

template <class... Args>
class Signal : public SignalBase {
  static_assert(sizeof...(Args) <= 4, "signals take up to four arguments");

 public:
  using Listener = std::function<void(Args...)>;

  int32_t AddListener(Listener fn) { return _listeners.AddListener(std::move(fn)); }
  /// Runs once, at the next dispatch, then is removed.
  int32_t AddOnce(Listener fn) { return _listeners.AddOnceListener(std::move(fn)); }
  void RemoveListener(int32_t id) override { _listeners.RemoveListener(id); }
  void RemoveAllListeners() override { _listeners.RemoveAllListeners(); }
  size_t listenerCount() const override { return static_cast<size_t>(_listeners.listenerCount()); }

  int32_t AddErasedListener(ErasedListener fn) override {
    return AddListener([fn = std::move(fn)](Args... args) { fn(ToArgList(args...)); });
  }

  void Dispatch(Args... args) { _listeners.Invoke(args...); }

  static ArgList ToArgList(const Args&... args) {
    ArgList list;
    (list.push_back(ArgEntry{typeid(typename detail::ArgKey<Args>::type), detail::ArgKey<Args>::Wrap(args)}), ...);
    return list;
  }

 private:
  engine::Event<Args...> _listeners;
};

}  // namespace engine::inject
