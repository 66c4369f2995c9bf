// IWindowRenderer: makes window copies from templates and runs their show and hide.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindow.h"

#include <functional>

namespace engine {
class Transform;
}

namespace ZarvoApp::WindowSystem::Api {

class IWindowRenderer {
 public:
  using WindowCallback = std::function<void(IWindow*)>;
  virtual ~IWindowRenderer() = default;
  /// True from the start of a show until its animation ends.
  virtual bool IsBusy() const = 0;
  /// Copies the template under `root`, starts its show and returns the copy at once; `callback`
  /// gets the copy when the show animation ends.
  virtual IWindow* ShowWindow(IWindow* windowAsset, AnimationTypes animation, engine::Transform* root,
                              WindowCallback callback) = 0;
  virtual void HideWindow(IWindow* window, AnimationTypes animation, WindowCallback callback) = 0;
  virtual void ReleaseWindow(IWindow* closedWindow) = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
