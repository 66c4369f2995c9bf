/*
 * Takes a window from request to release by passing it between loader, filter, queue, renderer and
 * register. A layer counts as busy from the registration of the new copy until its hide has ended,
 * so requests that arrive during either animation follow the busy-layer rules. Opening and closing
 * meet in ProcessQueue, which sends waiting requests back through TryOpenWindow once the layer is
 * free.
 */
#include "ZarvoApp.WindowSystem/Impl/WindowService.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <algorithm>

namespace ZarvoApp::WindowSystem::Impl {

using namespace Api;
using engine::Debug;
using engine::Str::Format;

WindowService::WindowService() : WindowService(ResourcesWindowLoader::kDefaultPath) {}

WindowService::WindowService(std::string windowsFolder)
    : _register(std::make_unique<DefaultWindowRegister>()),
      _resource(std::make_unique<ResourcesWindowLoader>(std::move(windowsFolder))),
      _queue(std::make_unique<DefaultWindowQueue>()),
      _renderer(std::make_unique<DefaultWindowRenderer>()),
      _filter(std::make_unique<DefaultWindowFilter>()) {}

// Callbacks test whether their weak pointer still locks. _alive is the last member declared and so
// the first destroyed, which makes those locks fail before the other parts go.
WindowService::~WindowService() { *_alive = false; }

// Gives null both for a layer without a container and for one whose container no longer exists, so
// callers must check.
IWindowContainer* WindowService::container(WindowLayers layer) const {
  auto it = _windowContainers.find(layer);
  return it == _windowContainers.end() ? nullptr : it->second.get();
}

// ---- caching ---------------------------------------------------------------------------------

engine::Routine WindowService::CacheWindows(std::vector<WindowType> windowTypes) {
  if (!_resource) {
    Debug::LogError("CacheWindows: Window resource loader cannot be null!");
    co_return;
  }
  co_await _resource->Cache(std::move(windowTypes));
}

// ---- containers ------------------------------------------------------------------------------

void WindowService::RegisterWindowContainer(IWindowContainer* manager) {
  if (!manager) return;
  WindowLayers layer = manager->WindowLayer();
  auto it = _windowContainers.find(layer);
  // Only a live container holds its layer. A reference left by one that was destroyed without
  // unregistering is replaced below.
  if (it != _windowContainers.end() && it->second) {
    Debug::LogWarning(Format("Window container is exist with layer {0}", ToString(layer)));
    return;
  }
  _windowContainers.insert_or_assign(layer, InterfaceRef<IWindowContainer>(manager));
}

void WindowService::UnregisterWindowContainer(IWindowContainer* manager) {
  if (!manager) return;
  WindowLayers layer = manager->WindowLayer();
  auto it = _windowContainers.find(layer);
  if (it == _windowContainers.end()) {
    Debug::LogWarning(Format("Window container does not exist with layer {0}", ToString(layer)));
    return;
  }
  // A container refused at registration (its layer already had one) takes nothing away when it
  // goes: the layer's own container keeps serving. The refusal was logged then.
  if (it->second.Is(manager)) _windowContainers.erase(it);
}

// ---- open ------------------------------------------------------------------------------------

void WindowService::OpenWindow(std::shared_ptr<OpenWindowRequest> request) { TryOpenWindow(std::move(request)); }

// Requests coming from the queue pass the same checks again, so a type that was blocked or opened
// while its request waited is refused then. A refusal in steps 1 to 3 leaves the queue untouched.
bool WindowService::TryOpenWindow(std::shared_ptr<OpenWindowRequest> request) {
  if (!request) {
    Debug::LogError(std::string(kShortName) + ".OpenWindow: window request cannot be null!");
    return false;
  }
  // 1. One window per type.
  if (IsWindowOpen(request->Type)) {
    Debug::LogWarning(Format("Window {0} is already open!", request->Type.FullName()));
    return false;
  }
  // 2. Template; its layer is the request's layer.
  IWindow* windowAsset = nullptr;
  // Must come before the queue decision, because the layer is known only from the template.
  if (!_resource->TryLoadWindow(request->Type, windowAsset)) {
    Debug::LogWarning(Format("Couldn't load window asset for {0}!", request->Type.FullName()));
    return false;
  }
  WindowLayers layer = windowAsset->WindowLayer();
  // 3. Filter.
  if (_filter->IsWindowBlocked(request->Type)) {
    Debug::Log(Format("Window {0} is blocked!", request->Type.FullName()));
    return false;
  }
  // 4. Queue decision.
  int32_t openCount = GetOpenWindowsCount(layer);
  // Example: A is open and B arrives with Force. The count is 1, so B is queued and accepted, and
  // A starts to hide. When that ends, B is dequeued, finds a count of 0 and is shown.
  if (!_queue->ProcessWindowRequest(layer, request, openCount > 0)) return false;
  // 5. Show now, or close the open window; the accepted request then opens from the queue.
  if (openCount == 0) ProcessWindowOpen(windowAsset, *request);
  else CloseWindow(layer);
  return true;
}

void WindowService::ProcessWindowOpen(IWindow* windowAsset, const OpenWindowRequest& request) {
  WindowLayers layer = windowAsset->WindowLayer();
  IWindowContainer* layerContainer = container(layer);
  if (!layerContainer) {
    Debug::LogError(Format("Cannot get window container for layer {0}", ToString(layer)));
    return;
  }
  layerContainer->ShadeIn();
  std::weak_ptr<bool> alive = _alive;
  // The callback announces the window when its show ends, whereas the registration below does not
  // wait for that.
  IWindow* window = _renderer->ShowWindow(windowAsset, request.AnimationType, layerContainer->Root(),
                                          [this, alive](IWindow* shown) {
                                            if (alive.lock()) OnWindowOpen.Invoke(shown);
                                          });
  if (!window) return;
  // Registering while the animation may still run makes a second request for this type fail and
  // marks the layer busy for others.
  _register->RegisterWindowOpen(window);
  // CloseWindow switches interaction off, so each new window sets it afresh. For a window that is
  // not closable it stays off.
  layerContainer->SetInteractable(window->IsClosable());
  Debug::Log(Format("Opening window {0} (layer {1})...", window->GetWindowType().Name(), ToString(layer)));
}

// ---- close -----------------------------------------------------------------------------------

void WindowService::CloseWindow(WindowLayers layer) {
  if (layer == WindowLayers::All) {
    Debug::LogError("Closing all windows not supported!");
  } else if (IWindowContainer* layerContainer = container(layer)) {
    // Stays off during the hide; the next window shown on this layer sets it again.
    layerContainer->SetInteractable(false);
  }
  // With no window open, a close still moves the queue on, or shades the layer out if nothing can
  // open.
  if (IWindow* window = GetOpenWindow(layer)) ProcessCloseWindow(window);
  else ProcessQueue(layer);
}

void WindowService::ProcessCloseWindow(IWindow* window) {
  if (!window) {
    Debug::LogWarning("ProcessCloseWindow: window is null!");
    return;
  }
  // The renderer skips the callback of a window destroyed during its hide, so OnWindowHidden never
  // runs for it. Its entry is dropped here instead.
  _hiding.erase(std::remove_if(_hiding.begin(), _hiding.end(), [](const InterfaceRef<IWindow>& w) { return !w; }),
                _hiding.end());
  if (std::any_of(_hiding.begin(), _hiding.end(), [&](const InterfaceRef<IWindow>& w) { return w.Is(window); })) {
    Debug::LogWarning(Format("ProcessCloseWindow: window {0} is already closing!", window->GetWindowType().Name()));
    return;
  }
  // Entered before the hide starts, so OnWindowHidden finds the entry however soon it is called.
  _hiding.emplace_back(window);
  std::weak_ptr<bool> alive = _alive;
  _renderer->HideWindow(window, AnimationTypes::None, [this, alive](IWindow* hidden) {
    if (alive.lock()) OnWindowHidden(hidden);
  });
}

void WindowService::OnWindowHidden(IWindow* window) {
  _hiding.erase(std::remove_if(_hiding.begin(), _hiding.end(),
                               [&](const InterfaceRef<IWindow>& w) { return !w || w.Is(window); }),
                _hiding.end());
  // Layer and type are read before the release, so the log and the queue step below need nothing
  // more from the window.
  WindowLayers layer = window->WindowLayer();
  WindowType type = window->GetWindowType();
  // Must precede ProcessQueue. If the window were still registered, the layer would count as busy,
  // and the waiting requests, whose mode is None, would be rejected and lost one after another.
  _register->RegisterWindowClosed(window);
  _renderer->ReleaseWindow(window);
  OnWindowClosed.Invoke(window);
  Debug::Log(Format("Window {0} closed (layer {1})", type.Name(), ToString(layer)));
  ProcessQueue(layer);
}

// The loop ends because a dequeued request has mode None and is never queued again: it opens or is
// dropped. With [N, A] waiting and N blocked, N is dropped and A opens.
void WindowService::ProcessQueue(WindowLayers layer) {
  // A queued request that can no longer open (its type was blocked meanwhile) gives way to the
  // next one. Stopping at it would leave the layer's shading and input blocker up, with no window
  // to close them.
  while (auto next = _queue->Dequeue(layer))
    if (TryOpenWindow(std::move(next))) return;
  // Reached only when the queue has run out without a request being accepted, so the shade stays
  // up between consecutive windows.
  if (IWindowContainer* layerContainer = container(layer)) layerContainer->ShadeOut();
  Debug::Log(Format("No windows queued for layer {0}", ToString(layer)));
}

}  // namespace ZarvoApp::WindowSystem::Impl
