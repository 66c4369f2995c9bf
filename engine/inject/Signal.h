// Typed signals with up to four arguments. A signal type is a named subclass:
//   class SaveSignal : public Signal<std::shared_ptr<ISaveable>> {};
// Listeners run in the order they were added; a listener added or removed during a dispatch
// takes effect from the next dispatch. Commands bound to a signal (CommandBinder) listen
// through the type-erased form, which passes the arguments as an ArgList for injection:
// an argument std::shared_ptr<X> (or X*) is offered under the key X, any other value V under V.
// Main thread only.
#pragma once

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

  int32_t AddListener(Listener fn) { return Add(std::move(fn), false); }
  /// Runs once, at the next dispatch, then is removed.
  int32_t AddOnce(Listener fn) { return Add(std::move(fn), true); }
  void RemoveListener(int32_t id) override {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() override { _listeners.clear(); }
  size_t listenerCount() const override { return _listeners.size(); }

  int32_t AddErasedListener(ErasedListener fn) override {
    return Add([fn = std::move(fn)](Args... args) { fn(ToArgList(args...)); }, false);
  }

  void Dispatch(Args... args) {
    auto snapshot = _listeners;  // listeners may add or remove others
    std::erase_if(_listeners, [](const Entry& e) { return e.once; });
    for (auto& e : snapshot) e.fn(args...);
  }

  static ArgList ToArgList(const Args&... args) {
    ArgList list;
    (list.push_back(ArgEntry{typeid(typename detail::ArgKey<Args>::type), detail::ArgKey<Args>::Wrap(args)}), ...);
    return list;
  }

 private:
  struct Entry {
    int32_t id;
    Listener fn;
    bool once;
  };
  int32_t Add(Listener fn, bool once) {
    int32_t id = ++_nextId;
    _listeners.push_back(Entry{id, std::move(fn), once});
    return id;
  }
  std::vector<Entry> _listeners;
  int32_t _nextId = 0;
};

}  // namespace engine::inject
