/*
 * Finds a window template by type, first in the shared cache and on a miss by scanning the game
 * objects of the folder. Cache runs the same lookup ahead of time with pauses between types, so a
 * later TryLoadWindow can skip the scan. A cached entry counts only while all its components are
 * alive.
 */
#include "ZarvoApp.WindowSystem/Impl/ResourcesWindowLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

namespace ZarvoApp::WindowSystem::Impl {

using namespace Api;

namespace {

// A component whose own type name differs can still match by the full name registered for it.
bool IsOfType(const engine::Component& c, const WindowType& type) {
  if (c.TypeName() == type.FullName()) return true;
  const engine::TypeInfo* info = engine::TypeRegistry::Get().FindFor(c);
  return info && info->fullName == type.FullName();
}

bool AllAlive(const std::vector<engine::Ref<engine::Component>>& list) {
  for (auto& r : list)
    if (!r) return false;
  // An empty list counts as not alive, so TryLoadWindow never takes the front of one.
  return !list.empty();
}

}  // namespace

std::map<WindowType, std::vector<engine::Ref<engine::Component>>>& ResourcesWindowLoader::_cache() {
  static std::map<WindowType, std::vector<engine::Ref<engine::Component>>> cache;
  return cache;
}

engine::Routine ResourcesWindowLoader::Cache(std::vector<WindowType> windowTypes) {
  for (const WindowType& type : windowTypes) {
    IWindow* ignored = nullptr;
    // A type that is not found is logged and the loop goes on. Three types add three pauses, 0.3
    // seconds in all.
    TryLoadWindow(type, ignored);
    co_await engine::WaitForSecondsRealtime{kCachePause};
  }
}

bool ResourcesWindowLoader::TryLoadWindow(const WindowType& type, IWindow*& windowAsset) {
  windowAsset = nullptr;
  auto& cache = _cache();
  auto it = cache.find(type);
  if (it == cache.end() || !AllAlive(it->second)) {
    std::string folder = _path;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    std::vector<engine::Ref<engine::Component>> found;
    for (engine::GameObject* go : engine::Resources::LoadAll<engine::GameObject>(folder))
      for (auto& c : go->components())
        if (IsOfType(*c, type)) {
          found.emplace_back(c.get());
          break;
        }
    if (found.empty()) {
      // Removes the entry whose templates died, since nothing was found to replace it.
      if (it != cache.end()) cache.erase(it);
      engine::Debug::LogWarning(engine::Str::Format("Can't load window. {0} prefab not found!", type.FullName()));
      return false;
    }
    it = cache.insert_or_assign(type, std::move(found)).first;
    engine::Debug::Log(engine::Str::Format("Window {0} is cached.", type.FullName()));
  }
  // The first match in load order is used. Matching went by type name alone, so the component may
  // still not be an IWindow.
  windowAsset = dynamic_cast<IWindow*>(it->second.front().get());
  if (!windowAsset) {
    engine::Debug::LogWarning("Loaded window is empty");
    return false;
  }
  return true;
}

}  // namespace ZarvoApp::WindowSystem::Impl
