// InitializeWindowServiceCommand: prepares the window service. The two hooks do nothing here;
// the game context's InitializeGameWindowsCommand overrides CacheWindows.
#pragma once

#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

class InitializeWindowServiceCommand : public engine::inject::Command {
 public:
  // [window system] Inject<IWindowService> Service{this}; goes here with the window system.
  void Execute() override;

 protected:
  virtual void SetWindowModules() {}
  virtual void CacheWindows() {}
};

}  // namespace ZarvoApp::Core
