// IWindowService: shows windows on screen layers, one open window per layer, queueing what
// cannot be shown at once. One instance for the whole run (a cross-context singleton); views and
// commands reach it through the window signals. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/IWindow.h"
#include "ZarvoApp.WindowSystem/Api/IWindowContainer.h"
#include "ZarvoApp.WindowSystem/Api/OpenWindowRequest.h"

#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ZarvoApp::WindowSystem::Api {

class IWindowService {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Api.IWindowService")
  using WindowObserver = std::function<void(IWindow*)>;

  virtual ~IWindowService() = default;
  /// Notified when a window's show animation has ended. Returns an id for the removal.
  virtual int32_t AddOnWindowOpen(WindowObserver observer) = 0;
  virtual void RemoveOnWindowOpen(int32_t id) = 0;
  /// Notified after a window has hidden and been released.
  virtual int32_t AddOnWindowClosed(WindowObserver observer) = 0;
  virtual void RemoveOnWindowClosed(int32_t id) = 0;
  /// Loads the templates of the types, one after another with a short pause each. Await the
  /// routine (or start it on a component); it completes when caching is done.
  virtual engine::Routine CacheWindows(std::vector<WindowType> windowTypes) = 0;
  virtual void RegisterWindowContainer(IWindowContainer* manager) = 0;
  virtual void UnregisterWindowContainer(IWindowContainer* manager) = 0;
  virtual void OpenWindow(std::shared_ptr<OpenWindowRequest> request) = 0;
  virtual void CloseWindow(WindowLayers layer) = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
