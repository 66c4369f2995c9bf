// IWindowShading: the dimmed backdrop behind a layer's windows. A click on it notifies OnClick
// (the layer's container closes its window then).
#pragma once

#include <cstdint>
#include <functional>

namespace ZarvoApp::WindowSystem::Api {

class IWindowShading {
 public:
  virtual ~IWindowShading() = default;
  /// Returns an id for the removal.
  virtual int32_t AddOnClick(std::function<void()> observer) = 0;
  virtual void RemoveOnClick(int32_t id) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
