// IWindow: a window or pop-up the service shows. Implemented by the window views (scene
// components); the service keeps one template per type and shows copies of it. Callbacks come
// back on the main thread in a later frame, when the animation ends.
#pragma once

#include "ZarvoApp.WindowSystem/Api/AnimationTypes.h"
#include "ZarvoApp.WindowSystem/Api/WindowLayers.h"
#include "ZarvoApp.WindowSystem/Api/WindowOptions.h"
#include "ZarvoApp.WindowSystem/Api/WindowType.h"

#include <functional>
#include <memory>

namespace engine {
class RectTransform;
}

namespace ZarvoApp::WindowSystem::Api {

class IWindow {
 public:
  virtual ~IWindow() = default;
  /// Whether a click on the layer's shading may close it.
  virtual bool IsClosable() const = 0;
  /// The window's screen rectangle.
  virtual engine::RectTransform* Rect() = 0;
  virtual WindowLayers WindowLayer() const = 0;
  virtual std::shared_ptr<WindowOptions> Options() const = 0;
  virtual void SetOptions(std::shared_ptr<WindowOptions> options) = 0;
  virtual bool AllowDuplicateInQueue() const = 0;
  virtual void Show(AnimationTypes animType, std::function<void()> onShown) = 0;
  virtual void Hide(AnimationTypes animType, std::function<void()> onHidden) = 0;
  /// Removes the window's scene object.
  virtual void Release() = 0;
  /// The window's component class, by its full name.
  virtual WindowType GetWindowType() const = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
