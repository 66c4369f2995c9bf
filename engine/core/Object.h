// Object: base of everything the scene owns (GameObject, Component) and of loaded assets.
//
// Lifetime: scenes own their GameObjects, GameObjects own their Components. Code that keeps a
// pointer across frames keeps a Ref<T>, which compares as absent once the object is destroyed
// (destruction itself is deferred to the end of the frame, see Object::Destroy). Main thread only.
#pragma once

#include "engine/core/Assert.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Shared between an object and every Ref to it; outlives the object.
struct LifeFlag {
  bool destroyed = false;         ///< the object is gone; Refs compare as absent
  bool pendingDestroy = false;    ///< Destroy was called; it goes at the end of the frame
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t GetInstanceID() const { return _instanceId; }
  const std::shared_ptr<LifeFlag>& life() const { return _life; }
  /// False once the object has been destroyed (never true again).
  bool alive() const { return !_life->destroyed; }

  /// Managed-style full name of the concrete type ("Game.Core.Public.GameRoot"); used in logs.
  /// Every class below declares its names with ENGINE_CLASS_NAME (ClassName.h), which overrides
  /// this. The root spells its own names here because the macro's TypeName() is not virtual.
  static constexpr std::string_view kFullName = "Engine.Object";
  static constexpr std::string_view kShortName = "Object";
  virtual std::string_view TypeName() const { return kFullName; }

  /// Queues a GameObject or Component for destruction at the end of the current frame.
  /// A GameObject takes its children and components with it. Destroying twice is harmless.
  static void Destroy(Object* obj);
  /// Destroys at once. For tests and tools; game code uses Destroy.
  static void DestroyImmediate(Object* obj);
  /// Keeps a root GameObject (or the object of a Component) across scene loads.
  static void DontDestroyOnLoad(Object* obj);

  /// The first GameObject or Component of type T in the loaded scenes (the kept objects
  /// included, the templates of the asset scene never). Objects inactive in the hierarchy only
  /// with includeInactive; objects waiting for destruction never. Scenes in load order, objects
  /// in creation order, components in the order they were added.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitLoaded(includeInactive, [](Object* o, void* out) {
      if (auto* t = dynamic_cast<T*>(o)) {
        *static_cast<T**>(out) = t;
        return false;
      }
      return true;
    }, &found);
    return found;
  }
  /// Every GameObject or Component of type T in the loaded scenes, in the same order.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    VisitLoaded(includeInactive, [](Object* o, void* out) {
      if (auto* t = dynamic_cast<T*>(o)) static_cast<std::vector<T*>*>(out)->push_back(t);
      return true;
    }, &found);
    return found;
  }
  /// Calls visit(object, user) for each GameObject, then each of its components, of the loaded
  /// scenes until it returns false. Backs the Find functions.
  static void VisitLoaded(bool includeInactive, bool (*visit)(Object*, void*), void* user);

 protected:
  std::shared_ptr<LifeFlag> _life;

 private:
  int32_t _instanceId;
};

/// A weak, checked pointer to an Object. Absent when empty or when the object was destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : _ptr(p), _life(p ? p->life() : nullptr) {}  // NOLINT: implicit by design
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return (_ptr && !_life->destroyed) ? _ptr : nullptr; }
  T* operator->() const {
    ENGINE_ASSERT(get(), "Ref used while absent: test it before use (the object may have been destroyed)");
    return _ptr;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT: lets a Ref be passed where a pointer is taken

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<LifeFlag> _life;
};

}  // namespace engine
