/*
 * Shows a window by copying its template under a parent and starting the copy's animation, and
 * hides or releases windows already made. Show and hide end in a callback that holds the window
 * through an InterfaceRef, so the caller's callback is skipped when the window is gone by then.
 */
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowRenderer.h"

#include "ZarvoApp.WindowSystem/Api/InterfaceRef.h"

#include "engine/core/Debug.h"
#include "engine/data/SceneLoader.h"

namespace ZarvoApp::WindowSystem::Impl {

using namespace Api;

DefaultWindowRenderer::DefaultWindowRenderer() : _isWindowOpening(std::make_shared<bool>(false)) {}

IWindow* DefaultWindowRenderer::ShowWindow(IWindow* windowAsset, AnimationTypes animation, engine::Transform* root,
                                           WindowCallback callback) {
  // Instantiate is given a component, so the interface is cast across to it. A null template also
  // fails here, before the busy flag is raised.
  auto* templateComponent = dynamic_cast<engine::Component*>(windowAsset);
  if (!templateComponent) {
    engine::Debug::LogError(engine::LogPrefix(DefaultWindowRenderer::kShortName, "ShowWindow") + "window template is not a scene component!");
    return nullptr;
  }
  *_isWindowOpening = true;
  auto* copy = dynamic_cast<IWindow*>(engine::Instantiate(templateComponent, root));
  if (!copy) {
    *_isWindowOpening = false;
    engine::Debug::LogError(engine::LogPrefix(DefaultWindowRenderer::kShortName, "ShowWindow") + "the window copy carries no window component!");
    return nullptr;
  }
  // Held weakly, so a late callback finds no flag once the renderer is gone.
  std::weak_ptr<bool> opening = _isWindowOpening;
  InterfaceRef<IWindow> shown = copy;
  copy->Show(animation, [opening, shown, callback] {
    // The flag drops before the caller's callback runs, so that callback sees IsBusy as false, and
    // it drops even if the window no longer exists.
    if (auto flag = opening.lock()) *flag = false;
    if (IWindow* w = shown.get(); w && callback) callback(w);
  });
  return copy;
}

void DefaultWindowRenderer::HideWindow(IWindow* window, AnimationTypes animation, WindowCallback callback) {
  if (!window) return;
  InterfaceRef<IWindow> hidden = window;
  window->Hide(animation, [hidden, callback] {
    if (IWindow* w = hidden.get(); w && callback) callback(w);
  });
}

void DefaultWindowRenderer::ReleaseWindow(IWindow* closedWindow) {
  if (closedWindow) closedWindow->Release();
}

}  // namespace ZarvoApp::WindowSystem::Impl
