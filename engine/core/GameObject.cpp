/*
 * Carries activation and deactivation down the object tree and manages each object's component
 * list, whose first entry is its Transform. An object's own flag records what was asked for, while
 * the hierarchy flag records what is in effect, and lifecycle calls follow the second. Those calls
 * run foreign code that may change components, parents or the active state in mid-walk, so the
 * walks use indexes, copied child lists and repeated checks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {
  auto t = std::make_unique<Transform>();
  _transform = t.get();
  t->_gameObject = this;
  _components.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Marks each component before the member vector frees the first one, so code running during the
  // teardown sees its siblings as destroyed too.
  for (auto& c : _components) c->life()->destroyed = true;
}

GameObject* GameObject::Create(std::string name) {
  Scene& scene = Runtime::Get().activeScene();
  GameObject* go = scene.CreateObject(std::move(name));
  go->PropagateActivation();
  return go;
}

void GameObject::PropagateActivation() {
  if (_scene && _scene->isAssetScene()) return;
  Runtime& runtime = Runtime::Get();
  // Set before any callback, so that a SetActive(false) from inside Awake sees a change and really
  // deactivates the object.
  _activeInHierarchy = true;
  // Goes by index because Awake may add components, which can move the vector. An added one has
  // normally had its Awake by the time the loop gets to it, and _awoken prevents a second.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->life()->pendingDestroy) continue;
    if (!c->_awoken) {
      c->_awoken = true;
      c->Awake();
    }
    if (!_activeInHierarchy) return;  // Awake deactivated the object
    if (c->_enabled && !c->_enabledCalled) runtime.EnableComponent(c);
    if (!_activeInHierarchy) return;
  }
  auto children = _transform->_children;  // callbacks may re-parent
  for (Transform* t : children) {
    GameObject* child = t->gameObject();
    // Checked again for each child, since an earlier callback may have activated it, switched it
    // off or moved it to another parent.
    if (child->_activeSelf && !child->_activeInHierarchy && child->_transform->_parent == _transform)
      child->PropagateActivation();
  }
}

void GameObject::PropagateDeactivation() {
  Runtime& runtime = Runtime::Get();
  _activeInHierarchy = false;
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    // Tests whether the enable call was made, not whether the component is enabled now, so enable
    // and disable calls stay paired.
    if (c->_enabledCalled) runtime.DisableComponent(c);
    if (c->_routineCount > 0) runtime.routines().StopAllOwnedBy(c);
  }
  auto children = _transform->_children;
  for (Transform* t : children) {
    GameObject* child = t->gameObject();
    if (child->_activeInHierarchy) child->PropagateDeactivation();
  }
}

// An undefined tag is logged and the old tag stays.
void GameObject::set_tag(std::string t) {
  if (!ProjectSettings::HasTag(t)) {
    Debug::LogError("Tag: " + t + " is not defined.");
    return;
  }
  _tag = std::move(t);
}

// Under an inactive parent only the object's own flag changes: SetActive(true) gives now == false,
// which equals the current state, so no callback runs. The parent's later activation picks the
// object up through that flag.
void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  _activeSelf = value;
  bool parentActive = !_transform->parent() || _transform->parent()->gameObject()->_activeInHierarchy;
  bool now = value && parentActive && !(_scene && _scene->isAssetScene());
  if (now == _activeInHierarchy || !Runtime::Exists()) return;
  if (now) PropagateActivation();
  else PropagateDeactivation();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, bool runLifecycle) {
  Component* raw = c.get();
  raw->_gameObject = this;
  _components.push_back(std::move(c));
  // When this is skipped _awoken stays false, and the next PropagateActivation gives the component
  // its Awake. The component is already in the list, so its own Awake can find it with
  // GetComponent.
  if (runLifecycle && _activeInHierarchy && Runtime::Exists()) {
    raw->_awoken = true;
    raw->Awake();
    Runtime::Get().UpdateComponentState(raw);
  }
}

// Relinks children and parent while the old Transform is still alive, because its fields are the
// source. Pointers to the old Transform kept elsewhere are invalid afterwards and must be fetched
// again.
void GameObject::SwapTransform(std::unique_ptr<Transform> t) {
  Transform* old = _transform;
  t->_gameObject = this;
  t->_parent = old->_parent;
  t->_children = old->_children;
  t->_localPosition = old->_localPosition;
  t->_localRotation = old->_localRotation;
  t->_localScale = old->_localScale;
  for (Transform* c : t->_children) c->_parent = t.get();
  if (old->_parent) {
    // Replacing the entry in place keeps the object's position among its siblings.
    for (auto& sib : old->_parent->_children)
      if (sib == old) sib = t.get();
  }
  _transform = t.get();
  _components[0] = std::move(t);  // old transform freed here
  _transform->MarkTreeDirty();
}

// Searches scene by scene in list order, so with duplicate names the first match wins. The cost
// grows with the number of loaded objects.
GameObject* GameObject::Find(std::string_view name) {
  for (Scene* s : Runtime::Get().loadedScenes())
    for (auto& go : s->allObjects())
      if (go->_activeInHierarchy && go->_name == name && !go->life()->pendingDestroy) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (Scene* s : Runtime::Get().loadedScenes())
    for (auto& go : s->allObjects())
      if (go->_activeInHierarchy && go->_tag == tag && !go->life()->pendingDestroy) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Runtime::Get().loadedScenes())
    for (auto& go : s->allObjects())
      if (go->_activeInHierarchy && go->_tag == tag && !go->life()->pendingDestroy) out.push_back(go.get());
  return out;
}

}  // namespace engine
