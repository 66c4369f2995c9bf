// IWindowRegister: which windows are open, by layer.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindow.h"

namespace ZarvoApp::WindowSystem::Api {

class IWindowRegister {
 public:
  virtual ~IWindowRegister() = default;
  virtual void RegisterWindowOpen(IWindow* window) = 0;
  virtual void RegisterWindowClosed(IWindow* window) = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
