// InjectionBinder: keys (interfaces or classes, optionally named) bound to implementations or
// values, with singleton and cross-context scopes.
//
//   binder.Bind<ISaveService>().To<JsonFileSaveService>().ToSingleton().CrossContext();
//   binder.Bind<IContextStateModel, GameStateModel>().To<GameStateModel>().ToSingleton();
//   binder.Bind<SaveSignal>().ToSingleton();              // no To<>: the key itself
//   binder.Bind<Config>().ToValue(config).ToName("x");
//   auto s = binder.GetInstance<ISaveService>();          // InjectionException when unbound
//
// A Bind statement takes effect at the end of the statement (when its builder goes away), so
// every modifier applies before the binding is registered. Several keys on one binding share
// one instance. A binding is found locally first, then among the cross-context bindings
// that every context of the run shares (made visible by the first context). Binding a key twice
// (same key, same name, same binder) logs an error naming the type; the later binding wins.
// Instances are made on first request; their Inject members are filled by the binder that made
// the binding, then PostConstruct runs. Main thread only.
#pragma once

#include "engine/inject/Injectable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::inject {

/// Values passed along with a signal: injected into commands by type.
struct ArgEntry {
  std::type_index type;
  std::shared_ptr<void> value;
};
using ArgList = std::vector<ArgEntry>;

class InjectionBinder;

struct Binding {
  std::vector<std::type_index> keys;
  std::string name;
  bool singleton = false;
  bool crossContext = false;
  bool isValue = false;
  std::type_index implType = typeid(void);
  std::shared_ptr<void> instance;                       ///< points at the implementation
  std::function<std::shared_ptr<void>()> factory;       ///< makes an implementation
  std::function<Injectable*(const std::shared_ptr<void>&)> asInjectable;
  /// Implementation pointer -> pointer at the key's subobject.
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>> casters;
  InjectionBinder* owner = nullptr;                     ///< injects the instances it makes
  std::weak_ptr<bool> ownerAlive;                       ///< owner's alive token
};

/// The cross-context bindings of a run; owned by the first context, shared by the others.
struct CrossContextRegistry {
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Binding>> bindings;
};

template <class... Keys>
class BindingBuilder;

class InjectionBinder {
 public:
  InjectionBinder();
  ~InjectionBinder();
  InjectionBinder(const InjectionBinder&) = delete;
  InjectionBinder& operator=(const InjectionBinder&) = delete;

  template <class K, class... More>
  BindingBuilder<K, More...> Bind() {
    return BindingBuilder<K, More...>(*this);
  }
  /// Removes the key's unnamed local binding.
  template <class K>
  void Unbind(const std::string& name = {}) {
    UnbindErased(typeid(K), name);
  }
  template <class K>
  std::shared_ptr<K> GetInstance(const std::string& name = {}) {
    return std::static_pointer_cast<K>(GetErased(typeid(K), name));
  }
  template <class K>
  std::shared_ptr<K> TryGetInstance(const std::string& name = {}) {
    return std::static_pointer_cast<K>(TryGetErased(typeid(K), name));
  }
  template <class K>
  bool HasBinding(const std::string& name = {}) const {
    return FindBinding(typeid(K), name) != nullptr;
  }
  /// What GetInstance reports for a key without a binding ("InjectionBinder: no binding for
  /// <type> (named "<name>")."), for callers that test HasBinding first and log the same line.
  static std::string NoBindingMessage(std::type_index key, const std::string& name = {});
  /// Fills the Inject members of `target` (signal arguments first, by type, for unnamed members),
  /// then calls its PostConstruct. Throws InjectionException naming the member's type when a
  /// required binding is missing.
  void Inject(Injectable& target, const ArgList* args = nullptr);

  std::shared_ptr<void> GetErased(std::type_index key, const std::string& name);
  std::shared_ptr<void> TryGetErased(std::type_index key, const std::string& name);
  void UnbindErased(std::type_index key, const std::string& name);
  Binding* FindBinding(std::type_index key, const std::string& name) const;

  void SetCrossContextRegistry(std::shared_ptr<CrossContextRegistry> registry) { _cross = std::move(registry); }
  const std::shared_ptr<CrossContextRegistry>& crossContextRegistry() const { return _cross; }
  /// Shared by every object that must know whether this binder still exists.
  const std::shared_ptr<bool>& aliveToken() const { return _alive; }

  /// Registers a finished binding (the builder calls this at the end of its statement).
  void Register(std::shared_ptr<Binding> binding);

 private:
  std::shared_ptr<void> Resolve(Binding& b, std::type_index key);
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Binding>> _bindings;
  std::shared_ptr<CrossContextRegistry> _cross;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::vector<const Binding*> _resolving;  ///< cycle detection
};

using IInjectionBinder = InjectionBinder;

template <class... Keys>
class BindingBuilder {
 public:
  explicit BindingBuilder(InjectionBinder& binder) : _binder(&binder), _b(std::make_shared<Binding>()) {
    _b->keys = {std::type_index(typeid(Keys))...};
    _b->owner = &binder;
    using First = std::tuple_element_t<0, std::tuple<Keys...>>;
    if constexpr (!std::is_abstract_v<First> && std::is_default_constructible_v<First> &&
                  (std::is_base_of_v<Keys, First> && ...))
      SetImpl<First>();
  }
  BindingBuilder(const BindingBuilder&) = delete;
  BindingBuilder& operator=(const BindingBuilder&) = delete;
  ~BindingBuilder() {
    if (_binder) _binder->Register(std::move(_b));
  }

  template <class Impl>
  BindingBuilder& To() {
    static_assert((std::is_base_of_v<Keys, Impl> && ...), "Impl must derive from every key it is bound to");
    SetImpl<Impl>();
    return *this;
  }
  template <class Impl>
  BindingBuilder& ToValue(std::shared_ptr<Impl> value) {
    static_assert((std::is_base_of_v<Keys, Impl> && ...), "the value must derive from every key it is bound to");
    SetCasters<Impl>();
    _b->implType = typeid(Impl);
    _b->isValue = true;
    _b->factory = nullptr;
    _b->instance = std::static_pointer_cast<void>(value);
    return *this;
  }
  BindingBuilder& ToSingleton() {
    _b->singleton = true;
    return *this;
  }
  BindingBuilder& CrossContext() {
    _b->crossContext = true;
    return *this;
  }
  BindingBuilder& ToName(std::string name) {
    _b->name = std::move(name);
    return *this;
  }

 private:
  template <class Impl>
  void SetCasters() {
    _b->casters.clear();
    ((_b->casters[typeid(Keys)] =
          [](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
        auto impl = std::static_pointer_cast<Impl>(p);
        return std::shared_ptr<void>(impl, static_cast<Keys*>(impl.get()));
      }),
     ...);
    if constexpr (std::is_base_of_v<Injectable, Impl>)
      _b->asInjectable = [](const std::shared_ptr<void>& p) -> Injectable* { return static_cast<Impl*>(p.get()); };
    else
      _b->asInjectable = nullptr;
  }
  template <class Impl>
  void SetImpl() {
    static_assert(!std::is_abstract_v<Impl>, "bind an abstract key To<> a concrete class");
    SetCasters<Impl>();
    _b->implType = typeid(Impl);
    _b->factory = []() -> std::shared_ptr<void> { return std::make_shared<Impl>(); };
  }

  InjectionBinder* _binder;
  std::shared_ptr<Binding> _b;
};

}  // namespace engine::inject
