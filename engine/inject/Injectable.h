// Property injection. C++ has no reflection, so a class declares each injected member once,
// beside the member, as an Inject<T> that registers itself with its owner:
//
//   class SaveCommand : public engine::inject::Command {
//    public:
//     Inject<ISaveService> Service{this};                       // by type
//     Inject<GameObject> View{this, ContextKeys::CONTEXT_VIEW};  // by type and name
//     Inject<ICheatService> Cheats{this, Optional};              // absent when not bound
//   };
//
// An Inject member owns its value. A member that points back at its own owner (directly or
// through others) is an InjectWeak, so that the two do not keep each other alive.
//
// The owner derives from Injectable; its PostConstruct() runs right after its members were
// filled. Injectables are not copied or moved (their Inject members point back at them).
// Main thread only.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::inject {


/// A failed lookup or injection: a missing binding, or a value of the wrong type. Callers can
/// tell it apart from other failures by this type and its code.
class InjectionException : public std::runtime_error {
 public:
  enum class Code { NoBinding, NullValue, Cycle };
  InjectionException(Code code, const std::string& what) : std::runtime_error(what), code(code) {}
  Code code;
};

struct OptionalTag {};
inline constexpr OptionalTag Optional{};

class Injectable;

class InjectPoint {
 public:
  InjectPoint(Injectable* owner, std::type_index type, std::string name, bool optional);
  InjectPoint(const InjectPoint&) = delete;
  InjectPoint& operator=(const InjectPoint&) = delete;
  virtual ~InjectPoint() = default;
  std::type_index type() const { return _type; }
  const std::string& name() const { return _name; }
  bool optional() const { return _optional; }
  /// `value` already points at a T (the binder adjusts for the key type).
  virtual void SetErased(std::shared_ptr<void> value) = 0;

 private:
  std::type_index _type;
  std::string _name;
  bool _optional;
};

class Injectable {
 public:
  Injectable() = default;
  Injectable(const Injectable&) = delete;
  Injectable& operator=(const Injectable&) = delete;
  virtual ~Injectable() = default;
  /// Runs once after the members were injected.
  virtual void PostConstruct() {}
  const std::vector<InjectPoint*>& injectPoints() const { return _points; }
  bool injected() const { return _injected; }

 private:
  friend class InjectPoint;
  friend class InjectionBinder;
  std::vector<InjectPoint*> _points;
  bool _injected = false;
};

template <class T>
class Inject final : public InjectPoint {
 public:
  explicit Inject(Injectable* owner, std::string name = {}) : InjectPoint(owner, typeid(T), std::move(name), false) {}
  Inject(Injectable* owner, OptionalTag) : InjectPoint(owner, typeid(T), {}, true) {}
  Inject(Injectable* owner, std::string name, OptionalTag) : InjectPoint(owner, typeid(T), std::move(name), true) {}

  T* get() const { return _value.get(); }
  T* operator->() const { return _value.get(); }
  T& operator*() const { return *_value; }
  explicit operator bool() const { return static_cast<bool>(_value); }
  const std::shared_ptr<T>& ptr() const { return _value; }
  operator std::shared_ptr<T>() const { return _value; }  // NOLINT: reads like the member it stands for
  Inject& operator=(std::shared_ptr<T> v) {
    _value = std::move(v);
    return *this;
  }
  void SetErased(std::shared_ptr<void> value) override { _value = std::static_pointer_cast<T>(std::move(value)); }

 private:
  std::shared_ptr<T> _value;
};

/// An injected back reference that does not own: for an object owned, directly or not, by what
/// it points at (a page of the cheat registry that calls the registry), where an owning member
/// would make a cycle that keeps both alive for ever. lock() gives the value while it lives.
///
///   InjectWeak<ICheatService> CheatService{this};
///   if (auto service = CheatService.lock()) service->SetShowOnStart(true);
template <class T>
class InjectWeak final : public InjectPoint {
 public:
  explicit InjectWeak(Injectable* owner, std::string name = {}) : InjectPoint(owner, typeid(T), std::move(name), false) {}
  InjectWeak(Injectable* owner, OptionalTag) : InjectPoint(owner, typeid(T), {}, true) {}
  InjectWeak(Injectable* owner, std::string name, OptionalTag) : InjectPoint(owner, typeid(T), std::move(name), true) {}

  std::shared_ptr<T> lock() const { return _value.lock(); }
  bool expired() const { return _value.expired(); }
  InjectWeak& operator=(const std::shared_ptr<T>& v) {
    _value = v;
    return *this;
  }
  void SetErased(std::shared_ptr<void> value) override { _value = std::static_pointer_cast<T>(std::move(value)); }

 private:
  std::weak_ptr<T> _value;
};

inline InjectPoint::InjectPoint(Injectable* owner, std::type_index type, std::string name, bool optional)
    : _type(type), _name(std::move(name)), _optional(optional) {
  owner->_points.push_back(this);
}

/// A shared_ptr that does not own (for scene objects, which their scene owns).
template <class T>
std::shared_ptr<T> NonOwning(T* p) {
  return std::shared_ptr<T>(p, [](T*) {});
}

}  // namespace engine::inject
