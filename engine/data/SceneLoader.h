// Scene and template files: building objects from JSON and writing them back; Instantiate.
//
// A scene file is {"objects": [object, ...]}; a template file is one object. An object is
//   {"name": "Counter", "id": 3, "tag": "Untagged", "layer": "Default" | 5, "active": true,
//    "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]}
//                 (with "$type": "RectTransform" and its fields for UI objects),
//    "components": [{"type": "Full.Type.Name", "id": 4, "enabled": true, <fields>...}],
//    "children": [object, ...]}
// or a template placed in the file: {"template": "Path/To/Template", <name, id, active,
// transform overrides>}. Ids are local to the file; fields refer to objects by them.
// Errors name the file, the object and the field; the rest of the file still loads. Keys no
// field reads are warned about (a misspelt field keeps its default), and so is an id used twice.
// Objects nest at most kMaxObjectDepth levels, counting the objects of included templates; a
// template that includes itself (directly or through others) is an error naming the chain, and
// the object that includes it is skipped.
#pragma once

#include "engine/core/LoadResult.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {

class SceneLoader {
 public:
  /// Deepest nesting of objects a scene or template may have, included templates' objects
  /// counted: deeper ones are skipped with an error, so no file can choose how deep the
  /// builder's own calls go.
  static constexpr int kMaxObjectDepth = 100;
  /// The most objects one build makes (a scene's root object, a template, a copy), templates
  /// expanded: 20 small templates placing two of the next make a million otherwise.
  static constexpr int kMaxObjectsPerTree = 100000;

  /// Reads "resources/<path>.json" into `scene` and activates it (Awake, OnEnable). Missing
  /// when there is no such file, Unreadable when it is not JSON or not a scene, Partial when
  /// entries were refused (each logged); the rest of the file loads.
  static LoadResult LoadInto(Scene& scene, const std::string& path);
  /// Builds objects from already parsed scene JSON (tests use this with inline fixtures).
  static LoadResult LoadJsonInto(Scene& scene, const Json& sceneJson, const std::string& fileLabel);

  /// Builds one object tree without lifecycle calls; fix-ups are left in ctx for the caller.
  static GameObject* BuildObject(const Json& obj, Scene& scene, Transform* parent, ReadContext& ctx);
  /// Writes a tree (ids assigned in ctx first by AssignIds).
  static Json WriteObject(const GameObject& go, WriteContext& ctx);
  static void AssignIds(const GameObject& go, WriteContext& ctx);
};

/// Copies an object tree, object by object: each component's fields are copied through their
/// type descriptions (written and read back), and references between objects inside the copy
/// point into the copy. It gives the objects that writing the tree (WriteObject) and building
/// it again (BuildObject) give. A copy placed below its own original copies the tree as it was. The copy is named like the original
/// followed by "(Clone)".
/// Without a parent the copy goes to the root of the active scene. Its Awake and OnEnable run
/// before this returns when it is active.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// The same for a component: returns the copy's matching component.
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

namespace detail {
/// Copies and reports the mapping original -> copy of each object and component.
GameObject* InstantiateMapped(GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation,
                              bool worldPositionStays, const Object* want, Object** wantCopy);
}  // namespace detail

template <class T>
T* Instantiate(T* original, Transform* parent, bool worldPositionStays) {
  static_assert(std::is_base_of_v<Component, T>);
  if (!original) return nullptr;
  Object* copy = nullptr;
  detail::InstantiateMapped(original->gameObject(), parent, nullptr, nullptr, worldPositionStays, original, &copy);
  return dynamic_cast<T*>(copy);
}
template <class T>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  static_assert(std::is_base_of_v<Component, T>);
  if (!original) return nullptr;
  Object* copy = nullptr;
  detail::InstantiateMapped(original->gameObject(), parent, &position, &rotation, false, original, &copy);
  return dynamic_cast<T*>(copy);
}

}  // namespace engine
