// WindowService: the window service of the app, bound once in the app context and shared with
// the game scene. It keeps at most one open window per layer and a queue of requests per layer;
// a request's QueueTypes value decides what happens on a busy layer (see DefaultWindowQueue).
//
// Open:   already open? -> template -> blocked? -> queue decision -> show now, or close the
//         layer's window first (the accepted request then waits first in the layer's queue).
// Close:  container not interactable -> hide the open window -> released, OnWindowClosed ->
//         next request of the layer that can open, or shade out when its queue is empty.
// So the shading stays up while one window follows another on a layer.
//
// Makes all its parts itself; nothing is injected. Main thread only; callbacks arrive from the
// windows' animations in later frames.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/IWindowFilter.h"
#include "ZarvoApp.WindowSystem/Api/IWindowHandler.h"
#include "ZarvoApp.WindowSystem/Api/IWindowService.h"
#include "ZarvoApp.WindowSystem/Api/InterfaceRef.h"
#include "engine/core/Event.h"
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowFilter.h"
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowQueue.h"
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowRegister.h"
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowRenderer.h"
#include "ZarvoApp.WindowSystem/Impl/ResourcesWindowLoader.h"

#include <map>
#include <memory>

namespace ZarvoApp::WindowSystem::Impl {

class WindowService final : public Api::IWindowService, public Api::IWindowHandler, public Api::IWindowFilter {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Impl.WindowService")

  WindowService();
  /// Templates from another resource folder (tests).
  explicit WindowService(std::string windowsFolder);
  ~WindowService() override;

  // IWindowService
  int32_t AddOnWindowOpen(WindowObserver observer) override { return OnWindowOpen.AddListener(std::move(observer)); }
  void RemoveOnWindowOpen(int32_t id) override { OnWindowOpen.RemoveListener(id); }
  int32_t AddOnWindowClosed(WindowObserver observer) override { return OnWindowClosed.AddListener(std::move(observer)); }
  void RemoveOnWindowClosed(int32_t id) override { OnWindowClosed.RemoveListener(id); }
  engine::Routine CacheWindows(std::vector<Api::WindowType> windowTypes) override;
  void RegisterWindowContainer(Api::IWindowContainer* manager) override;
  void UnregisterWindowContainer(Api::IWindowContainer* manager) override;
  void OpenWindow(std::shared_ptr<Api::OpenWindowRequest> request) override;
  void CloseWindow(Api::WindowLayers layer) override;

  // IWindowHandler
  bool IsWindowOpen(const Api::WindowType& type) const override { return _register->IsWindowOpen(type); }
  int32_t GetOpenWindowsCount(Api::WindowLayers layer) const override { return _register->GetOpenWindowsCount(layer); }
  Api::IWindow* GetOpenWindow(Api::WindowLayers layer) const override { return _register->GetOpenWindow(layer); }

  // IWindowFilter
  bool IsWindowBlocked(const Api::WindowType& type) const override { return _filter->IsWindowBlocked(type); }
  void BlockWindows(const std::vector<Api::WindowType>& windowTypes) override { _filter->BlockWindows(windowTypes); }
  void UnblockWindows(const std::vector<Api::WindowType>& windowTypes) override { _filter->UnblockWindows(windowTypes); }

  /// For inspection (tests, cheats).
  const DefaultWindowQueue& queue() const { return *_queue; }
  const DefaultWindowRenderer& renderer() const { return *_renderer; }
  Api::IWindowContainer* container(Api::WindowLayers layer) const;

  engine::Event<Api::IWindow*> OnWindowOpen;
  engine::Event<Api::IWindow*> OnWindowClosed;

 private:
  /// Open, telling whether the request was accepted (shown now, or waiting first in the layer's
  /// queue while the open window closes).
  bool TryOpenWindow(std::shared_ptr<Api::OpenWindowRequest> request);
  void ProcessWindowOpen(Api::IWindow* windowAsset, const Api::OpenWindowRequest& request);
  void ProcessCloseWindow(Api::IWindow* window);
  void OnWindowHidden(Api::IWindow* window);
  void ProcessQueue(Api::WindowLayers layer);

  std::unique_ptr<DefaultWindowRegister> _register;
  std::unique_ptr<Api::IWindowLoader> _resource;
  std::unique_ptr<DefaultWindowQueue> _queue;
  std::unique_ptr<DefaultWindowRenderer> _renderer;
  std::unique_ptr<DefaultWindowFilter> _filter;
  std::map<Api::WindowLayers, Api::InterfaceRef<Api::IWindowContainer>> _windowContainers;
  /// Windows whose hide has started: a second close of the same window would release it twice
  /// and advance the layer's queue twice.
  std::vector<Api::InterfaceRef<Api::IWindow>> _hiding;
  /// Callbacks from animations check it, so a late one after the service is gone does nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ZarvoApp::WindowSystem::Impl
