// DefaultWindowRenderer: copies a window template under its container and runs the window's
// show and hide. Busy from the start of a show until its animation ends. The templates and their
// copies are scene components implementing IWindow. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/IWindowRenderer.h"

#include <memory>

namespace ZarvoApp::WindowSystem::Impl {

class DefaultWindowRenderer final : public Api::IWindowRenderer {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Impl.DefaultWindowRenderer")
  DefaultWindowRenderer();
  bool IsBusy() const override { return *_isWindowOpening; }
  /// Null when the template is not a scene component or the copy carries no IWindow.
  Api::IWindow* ShowWindow(Api::IWindow* windowAsset, Api::AnimationTypes animation, engine::Transform* root,
                           WindowCallback callback) override;
  void HideWindow(Api::IWindow* window, Api::AnimationTypes animation, WindowCallback callback) override;
  void ReleaseWindow(Api::IWindow* closedWindow) override;

 private:
  /// Shared with the pending show callbacks, which may outlive the renderer.
  std::shared_ptr<bool> _isWindowOpening;
};

}  // namespace ZarvoApp::WindowSystem::Impl
