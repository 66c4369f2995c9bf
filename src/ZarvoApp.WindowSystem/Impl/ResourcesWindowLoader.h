// ResourcesWindowLoader: finds window templates among the templates of a resource folder
// ("Windows/" by default) by the type of a component on their root. Found templates are kept in
// a cache shared by every loader for the whole run; entries whose templates were unloaded (the
// runtime ended) are loaded again. Main thread only.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowLoader.h"

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace ZarvoApp::WindowSystem::Impl {

class ResourcesWindowLoader final : public Api::IWindowLoader {
 public:
  static constexpr const char* kDefaultPath = "Windows/";
  /// Pause after each cached type.
  static constexpr float kCachePause = 0.1f;

  ResourcesWindowLoader() : ResourcesWindowLoader(kDefaultPath) {}
  explicit ResourcesWindowLoader(std::string path) : _path(std::move(path)) {}

  engine::Routine Cache(std::vector<Api::WindowType> windowTypes) override;
  bool TryLoadWindow(const Api::WindowType& type, Api::IWindow*& windowAsset) override;

  const std::string& path() const { return _path; }

 private:
  std::string _path;
  static std::map<Api::WindowType, std::vector<engine::Ref<engine::Component>>>& _cache();
};

}  // namespace ZarvoApp::WindowSystem::Impl
