// GameObject: a named node of a scene with a Transform and components.
// Owned by its Scene (moved between scenes with its subtree); owns its components.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  /// Creates an empty object in the active scene (at the root). Its lifecycle starts at once.
  static GameObject* Create(std::string name = "New Game Object");

  ~GameObject() override;

  const std::string& name() const { return _name; }
  void set_name(std::string n) { _name = std::move(n); }
  const std::string& tag() const { return _tag; }
  void set_tag(std::string t);
  bool CompareTag(std::string_view t) const { return _tag == t; }
  int32_t layer() const { return _layer; }
  void set_layer(int32_t l) { _layer = l; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool value);

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  /// Adds a component. On an object active in the hierarchy its Awake and OnEnable run before
  /// this returns; on an inactive one they wait for the first activation.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), true);
    return raw;
  }
  /// Replaces the Transform by a subclass (RectTransform) keeping placement and children.
  template <class T>
  T* ReplaceTransform() {
    auto t = std::make_unique<T>();
    T* raw = t.get();
    SwapTransform(std::move(t));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->life()->pendingDestroy) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  /// This object first, then its descendants depth first. Inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (Transform* child : _transform->children())
      if (auto* p = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go;) {
      if (auto* p = go->GetComponent<T>()) return p;
      Transform* parent = go->_transform->parent();
      go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  /// First active object with that name anywhere in the loaded scenes, or nullptr.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ENGINE_CLASS_NAME("Engine.GameObject")

  /// For the engine's loaders: swap in a Transform subclass (no lifecycle calls).
  void ReplaceTransformWith(std::unique_ptr<Transform> t) { SwapTransform(std::move(t)); }
  /// For the engine's loaders: set the flag before the tree is activated.
  void SetActiveNoLifecycle(bool value) { _activeSelf = value; }
  // For the engine's loaders: attach without lifecycle (the loader activates the tree after
  // every object and reference exists).
  void AttachComponent(std::unique_ptr<Component> c, bool runLifecycle);

  // ---- activation (SetActive, re-parenting, the loaders, destruction) ----
  /// This object became active in the hierarchy: each component in order gets Awake (once) and,
  /// when enabled, OnEnable; then each child that is active itself and still under this object
  /// does the same (parent before child). Stops as soon as a callback deactivates this object.
  /// Objects of the asset scene never activate.
  void PropagateActivation();
  /// This object stopped being active in the hierarchy: each enabled component gets OnDisable and
  /// loses its routines, then the children that were active do the same (parent before child).
  void PropagateDeactivation();

 private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;
  GameObject(std::string name, Scene* scene);

  void SwapTransform(std::unique_ptr<Transform> t);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (Transform* child : _transform->children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  std::string _name;
  std::string _tag = "Untagged";
  int32_t _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;  ///< set by the runtime when activation propagates
  bool _dontDestroyOnLoad = false;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;  ///< always _components[0]
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

}  // namespace engine
