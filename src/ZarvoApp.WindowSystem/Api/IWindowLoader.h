// IWindowLoader: finds window templates by type.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindow.h"

#include "engine/core/Routine.h"

#include <vector>

namespace ZarvoApp::WindowSystem::Api {

class IWindowLoader {
 public:
  virtual ~IWindowLoader() = default;
  /// Loads the templates of the types one after another; completes when done.
  virtual engine::Routine Cache(std::vector<WindowType> windowTypes) = 0;
  /// The type's template, or false (logged) when there is none.
  virtual bool TryLoadWindow(const WindowType& type, IWindow*& windowAsset) = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
