// IWindowFilter: window types that may not be shown for now.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/WindowType.h"

#include <vector>

namespace ZarvoApp::WindowSystem::Api {

class IWindowFilter {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Api.IWindowFilter")
  virtual ~IWindowFilter() = default;
  virtual bool IsWindowBlocked(const WindowType& type) const = 0;
  virtual void BlockWindows(const std::vector<WindowType>& windowTypes) = 0;
  virtual void UnblockWindows(const std::vector<WindowType>& windowTypes) = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
