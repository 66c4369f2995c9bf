// Scene: a loaded set of GameObjects. Owned by the Runtime; owns its objects.
// Two scenes are special: the keep-across-loads scene ("DontDestroyOnLoad") and the hidden
// asset scene that holds loaded templates (never active, no lifecycle calls, never searched).
#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
 public:
  enum class Kind { Normal, DontDestroyOnLoad, Assets };

  Scene(std::string name, Kind kind = Kind::Normal) : _name(std::move(name)), _kind(kind) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  Kind kind() const { return _kind; }
  bool isAssetScene() const { return _kind == Kind::Assets; }
  int32_t buildIndex() const { return _buildIndex; }
  bool isLoaded() const { return _loaded; }

  /// Root objects in sibling order.
  const std::vector<GameObject*>& rootObjects() const { return _roots; }
  /// Every object of the scene (any depth), in creation order.
  const std::vector<std::unique_ptr<GameObject>>& allObjects() const { return _objects; }

  /// Creates an object owned by this scene without running any lifecycle (loaders use this,
  /// then activate the finished tree). Parent must be in this scene or null.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);

 private:
  friend class Runtime;
  friend class Transform;
  friend class GameObject;
  friend class SceneManager;

  std::unique_ptr<GameObject> Take(GameObject* go);
  void Adopt(std::unique_ptr<GameObject> go);

  std::string _name;
  Kind _kind;
  int32_t _buildIndex = -1;
  bool _loaded = true;
  std::vector<GameObject*> _roots;
  std::vector<std::unique_ptr<GameObject>> _objects;
};

/// Scene loading by name from the project's scene list ("resources/ProjectSettings.json").
class SceneManager {
 public:
  /// Replaces the loaded scenes (except the kept objects) with `name` at the end of the frame.
  /// An unknown name is logged and ignored.
  static void LoadScene(const std::string& name);
  static Scene* GetActiveScene();
  static Scene* GetSceneByName(std::string_view name);
  /// Invoked after a scene has finished loading and its objects are awake.
  static int32_t AddSceneLoadedListener(std::function<void(Scene&)> fn);
  static void RemoveSceneLoadedListener(int32_t id);
};

}  // namespace engine
