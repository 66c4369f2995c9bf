// IWindowContainer: the scene node that parents the windows of one layer and owns the layer's
// shading. Registered with the service by layer; at most one per layer.
#pragma once

#include "ZarvoApp.WindowSystem/Api/WindowLayers.h"

namespace engine {
class Transform;
}

namespace ZarvoApp::WindowSystem::Api {

class IWindowContainer {
 public:
  virtual ~IWindowContainer() = default;
  virtual WindowLayers WindowLayer() const = 0;
  /// The parent of the layer's windows.
  virtual engine::Transform* Root() = 0;
  virtual bool Interactable() const = 0;
  virtual void SetInteractable(bool value) = 0;
  virtual void ShadeIn() = 0;
  virtual void ShadeOut() = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
