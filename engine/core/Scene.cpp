/*
 * Stores a scene's objects in an owning list and its parentless ones again in a root list of plain
 * pointers. Take and Adopt hand ownership from one scene to another, and the SceneManager calls
 * forward to the live Runtime.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
  // Objects still here are freed without callbacks (the runtime unloads scenes properly first).
  for (auto& go : _objects) go->life()->destroyed = true;
  _objects.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
  GameObject* raw = go.get();
  _objects.push_back(std::move(go));
  if (parent) {
    raw->_transform->_parent = parent;
    parent->_children.push_back(raw->_transform);
  } else {
    _roots.push_back(raw);
  }
  return raw;
}

// Leaves the transform links alone: children stay in this scene until they are taken themselves.
// Returns null when this scene does not own the object.
std::unique_ptr<GameObject> Scene::Take(GameObject* go) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [go](auto& p) { return p.get() == go; });
  if (it == _objects.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  _objects.erase(it);
  std::erase(_roots, go);
  go->_scene = nullptr;
  return owned;
}

// Reads the parent link to decide on the root list, so a caller must set the new parent first, or
// a child would be listed as a root.
void Scene::Adopt(std::unique_ptr<GameObject> go) {
  if (!go) return;
  go->_scene = this;
  if (!go->_transform->parent()) _roots.push_back(go.get());
  _objects.push_back(std::move(go));
}

void SceneManager::LoadScene(const std::string& name) { Runtime::Get().RequestSceneLoad(name); }
Scene* SceneManager::GetActiveScene() { return &Runtime::Get().activeScene(); }
Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (Scene* s : Runtime::Get().loadedScenes())
    if (s->name() == name) return s;
  return nullptr;
}
int32_t SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
  return Runtime::Get().AddSceneLoadedListener(std::move(fn));
}
void SceneManager::RemoveSceneLoadedListener(int32_t id) { Runtime::Get().RemoveSceneLoadedListener(id); }

}  // namespace engine
