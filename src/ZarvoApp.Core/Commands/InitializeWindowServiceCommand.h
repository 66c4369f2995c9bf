// InitializeWindowServiceCommand: prepares the window service. The two hooks do nothing here;
// the game context's InitializeGameWindowsCommand overrides CacheWindows.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowService.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

class InitializeWindowServiceCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<WindowSystem::Api::IWindowService> Service{this};
  void Execute() override;

 protected:
  virtual void SetWindowModules() {}
  virtual void CacheWindows() {}
};

}  // namespace ZarvoApp::Core
