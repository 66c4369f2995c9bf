// Resources: the game's data under resources/, loaded by path without extension.
//   Resources::Load<GameObject>("Windows/SimplePopup")  a template (inactive, in the asset scene)
//   Resources::Load<BaseWindowView>("Windows/X")        the template's root component of that type
//   Resources::Load<UnitConfigCollection>("UnitConfigCollection")  a JSON asset ("$type" inside)
//   Resources::Load<Texture>("Sprites/coin")            a PNG through a registered picture loader
// Everything loaded is cached by path until the runtime ends. A missing or malformed file gives
// an error line and an absent result. Main thread only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
 public:
  template <class T>
  static auto Load(const std::string& path) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return LoadTemplate(path);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      GameObject* go = LoadTemplate(path);
      return go ? go->GetComponent<T>() : static_cast<T*>(nullptr);
    } else {
      static_assert(std::is_base_of_v<Asset, T>, "Resources::Load takes GameObject, a component type or an asset type");
      return std::dynamic_pointer_cast<T>(LoadAsset(path, typeid(T)));
    }
  }

  /// Every template or asset file directly inside `folder` whose type fits.
  template <class T>
  static auto LoadAll(const std::string& folder) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>) {
      std::vector<T*> out;
      for (auto& p : ListFolder(folder, ".json"))
        if (auto* r = Load<T>(p)) out.push_back(r);
      return out;
    } else {
      std::vector<std::shared_ptr<T>> out;
      for (auto& p : ListFolder(folder, ".json"))
        if (auto a = TryLoadAsset(p, typeid(T)))
          if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
      return out;
    }
  }

  static GameObject* LoadTemplate(const std::string& path);
  /// When `path` is a template being built right now (one that includes it is on the way),
  /// the chain from it back to itself, "A -> B -> A"; empty otherwise.
  static std::string TemplateCycle(const std::string& path);
  static std::shared_ptr<Asset> LoadAsset(const std::string& path, std::type_index type);
  /// Like LoadAsset but quiet about files that are not assets of the type (for LoadAll).
  static std::shared_ptr<Asset> TryLoadAsset(const std::string& path, std::type_index type);
  static bool Exists(const std::string& pathWithExtension);
  /// Full file path of a resource path with its extension.
  static std::string FilePath(const std::string& pathWithExtension);
  /// Resource paths (no extension) of the files with that extension directly in a folder, sorted.
  static std::vector<std::string> ListFolder(const std::string& folder, const std::string& extension);

  /// Loader for pictures of a type (Texture, Sprite): gets the resource path and the file bytes.
  using PictureLoader = std::function<std::shared_ptr<Asset>(const std::string& path, const std::string& bytes)>;
  static void RegisterPictureLoader(std::type_index type, PictureLoader loader);

  /// Drops the caches (the runtime does this when it ends).
  static void UnloadAll();
};

}  // namespace engine
