// IWindowHandler: questions about the open windows.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/IWindow.h"

#include <cstdint>

namespace ZarvoApp::WindowSystem::Api {

class IWindowHandler {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Api.IWindowHandler")
  virtual ~IWindowHandler() = default;
  virtual bool IsWindowOpen(const WindowType& type) const = 0;
  /// For All: the number of open window types; otherwise 1 or 0.
  virtual int32_t GetOpenWindowsCount(WindowLayers layer) const = 0;
  /// The layer's open window, or nullptr.
  virtual IWindow* GetOpenWindow(WindowLayers layer) const = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
