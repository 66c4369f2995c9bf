/*
 * Turns resource paths into live objects and keeps them. A template file is built into the
 * runtime's asset scene by SceneLoader, while an asset is either decoded by the picture loader
 * registered for its type or filled from JSON through the type registry. Successful results go
 * into one shared cache; failures return null and are not remembered, so the next request reads
 * the file again. Loading can re-enter itself through references and included templates, so the
 * same state also records what is being loaded now.
 */
#include "engine/data/Resources.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace engine {

// Fills the private path and name of an Asset, which befriends this struct. A name that is already
// set is kept; otherwise it is the part after the last slash, so "Sprites/coin" gives "coin" and a
// path without a slash gives itself.
struct AssetLoading {
  static void SetPath(Asset& a, const std::string& path) {
    a._resourcePath = path;
    if (a._name.empty()) {
      auto slash = path.rfind('/');
      a._name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
  }
};

namespace {
struct Cache {
  std::map<std::string, Ref<GameObject>> templates;
  // The requested type is part of the key, so one path asked for as two types is loaded twice and
  // gives two separate objects.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> assets;
  std::map<std::type_index, Resources::PictureLoader> pictureLoaders;
  std::set<std::string> loadingAssets;  ///< assets being read now: a reference back to one is a cycle
  std::vector<std::string> loadingTemplates;  ///< templates being built now, outermost first
};
// The cache is built on first use, so a call made during static initialisation of another source
// file still finds it constructed.
Cache& C() {
  static Cache c;
  return c;
}

// `quiet` silences unreadable, malformed and mistyped files, but a reference cycle is logged
// either way. A file that does not exist returns null without a message in both modes.
std::shared_ptr<Asset> LoadJsonAsset(const std::string& path, std::type_index wanted, bool quiet) {
  // An asset that refers to itself (directly or through others) would load itself forever.
  auto& loading = C().loadingAssets;
  if (!loading.insert(path).second) {
    Debug::LogError("Resources: '" + path + "' refers back to itself while loading; that reference stays empty.");
    return nullptr;
  }
  // Takes the path out of the set on every return below. It is created only after the insert
  // succeeded, so a refused inner call leaves the outer load's entry in place.
  struct Done {
    std::set<std::string>& set;
    const std::string& path;
    ~Done() { set.erase(path); }
  } done{loading, path};
  std::string file = Resources::FilePath(path + ".json");
  std::string why;
  auto text = FileSystem::ReadFile(file, FileSystem::kContentFile, &why);
  if (!text) {
    if (!quiet && why != FileSystem::kMissing) Debug::LogError("Resources: couldn't read '" + path + ".json': " + why);
    return nullptr;
  }
  auto parsed = ParseJsonText(*text, &why);
  if (!parsed || !parsed->is_object()) {
    if (!quiet) Debug::LogError("Resources: couldn't parse '" + path + ".json': " + (parsed ? "not a JSON object" : why));
    return nullptr;
  }
  const Json& j = *parsed;
  const TypeInfo* info = nullptr;
  // A "$type" string in the file wins over the wanted type, so the result may be of another class;
  // Resources::Load and LoadAll cast it dynamically and drop a mismatch.
  if (auto t = j.find("$type"); t != j.end() && t->is_string()) {
    info = TypeRegistry::Get().Find(t->get<std::string>());
    if (!info) {
      if (!quiet) Debug::LogError("Resources: '" + path + "' has unknown asset type '" + t->get<std::string>() + "'");
      return nullptr;
    }
  } else {
    info = TypeRegistry::Get().Find(wanted);
  }
  if (!info || !info->createAsset) {
    if (!quiet) Debug::LogError("Resources: '" + path + "' is not an asset of a known type");
    return nullptr;
  }
  auto asset = info->createAsset();
  // The path and name are set before the fields are read, because the messages of the read context
  // use the name. Fixups then run before OnAfterLoad.
  AssetLoading::SetPath(*asset, path);
  ReadContext ctx;
  ctx.file = path;
  ctx.object = asset->name();
  ctx.warnUnknownKeys = true;
  ctx.WarnUnknownKeys(j, info, {"$type"});
  info->ReadFields(info->toVoid(asset.get()), j, ctx);
  ctx.RunFixups();
  asset->OnAfterLoad();
  return asset;
}
}  // namespace

std::string Resources::FilePath(const std::string& pathWithExtension) {
  return Application::resourcesPath() + "/" + pathWithExtension;
}

bool Resources::Exists(const std::string& pathWithExtension) {
  std::error_code ec;
  return std::filesystem::exists(FilePath(pathWithExtension), ec);
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path dir = FilePath(folder);
  // With the error code, a folder that cannot be opened gives an empty list, and an error midway
  // ends the loop with the names found so far.
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != extension) continue;
    std::string stem = it->path().stem().string();
    out.push_back(folder.empty() ? stem : folder + "/" + stem);
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
  if (!FileSystem::IsSafeRelativePath(path)) {
    Debug::LogError("Resources: refused path '" + path + "'");
    return nullptr;
  }
  auto& cache = C().templates;
  // An entry whose Ref has become empty counts as a miss: the template is built again and the
  // entry replaced below.
  if (auto it = cache.find(path); it != cache.end() && it->second) return it->second.get();
  if (std::string cycle = TemplateCycle(path); !cycle.empty()) {
    Debug::LogError("Resources: template chain " + cycle + " includes itself; '" + path + "' is not loaded again");
    return nullptr;
  }
  std::string why;
  auto text = FileSystem::ReadFile(FilePath(path + ".json"), FileSystem::kContentFile, &why);
  if (!text) {
    if (why != FileSystem::kMissing) Debug::LogError("Resources: couldn't read '" + path + ".json': " + why);
    return nullptr;
  }
  auto parsed = ParseJsonText(*text, &why);
  if (!parsed || !parsed->is_object()) {
    Debug::LogError("Resources: couldn't parse '" + path + ".json': " + (parsed ? "not a JSON object" : why));
    return nullptr;
  }
  const Json& j = *parsed;
  // Silent, because LoadAll tries every .json file in a folder as a template.
  if (j.contains("$type") || j.contains("objects")) return nullptr;  // an asset or a scene, not a template
  ReadContext ctx;
  ctx.file = path;
  ctx.warnUnknownKeys = true;
  Scene& assets = Runtime::Get().assetScene();
  // A template may include others (and refer to them from fields); one that comes back to
  // itself would build itself without end, so the chain being built is kept.
  auto& loading = C().loadingTemplates;
  // Building may call LoadTemplate again for an included template, so this works as a stack. The
  // path enters the cache only after the build, which is why the cache lookup alone cannot stop a
  // cycle.
  loading.push_back(path);
  GameObject* go = SceneLoader::BuildObject(j, assets, nullptr, ctx);
  ctx.RunFixups();
  loading.pop_back();
  if (go) cache[path] = go;
  return go;
}

// With A, B and C being built in that order, asking for B gives "B -> C -> B"; A is left out
// because it is not part of the loop.
std::string Resources::TemplateCycle(const std::string& path) {
  const auto& loading = C().loadingTemplates;
  auto it = std::find(loading.begin(), loading.end(), path);
  if (it == loading.end()) return {};
  std::string chain;
  for (; it != loading.end(); ++it) chain += *it + " -> ";
  return chain + path;
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path, std::type_index type) {
  if (!FileSystem::IsSafeRelativePath(path)) {
    Debug::LogError("Resources: refused path '" + path + "'");
    return nullptr;
  }
  auto key = std::make_pair(path, type);
  auto& cache = C().assets;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<Asset> asset;
  // The loader is looked up by the exact type. A type that has one is read only from .png, with no
  // fallback to JSON.
  if (auto pl = C().pictureLoaders.find(type); pl != C().pictureLoaders.end()) {
    std::string why;
    if (auto bytes = FileSystem::ReadFile(FilePath(path + ".png"), FileSystem::kImageFile, &why)) {
      asset = pl->second(path, *bytes);
      if (asset) AssetLoading::SetPath(*asset, path);
      else Debug::LogError("Resources: couldn't decode '" + path + ".png'");
    } else if (why != FileSystem::kMissing) {
      Debug::LogError("Resources: couldn't read '" + path + ".png': " + why);
    }
  } else {
    asset = LoadJsonAsset(path, type, false);
  }
  if (asset) cache[key] = asset;
  return asset;
}

// Shares its cache entries with LoadAsset, but reads only JSON and never consults the picture
// loaders.
std::shared_ptr<Asset> Resources::TryLoadAsset(const std::string& path, std::type_index type) {
  auto key = std::make_pair(path, type);
  if (auto it = C().assets.find(key); it != C().assets.end()) return it->second;
  auto a = LoadJsonAsset(path, type, true);
  if (a) C().assets[key] = a;
  return a;
}

void Resources::RegisterPictureLoader(std::type_index type, PictureLoader loader) {
  C().pictureLoaders[type] = std::move(loader);
}

// Picture loaders stay registered, so a later load can still use them. Assets still held through a
// shared_ptr elsewhere live on, but a new request makes a new object.
void Resources::UnloadAll() {
  C().templates.clear();
  C().assets.clear();
}

}  // namespace engine
