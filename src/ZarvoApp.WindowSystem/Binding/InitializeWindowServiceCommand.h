// InitializeWindowServiceCommand: the app start step that prepares the window service. Two hooks
// for derived commands (the game's own caches its windows); both do nothing here.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowService.h"

#include "engine/inject/Command.h"

namespace ZarvoApp::WindowSystem::Binding {

class InitializeWindowServiceCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::IWindowService> Service{this};

  void Execute() override;

 protected:
  virtual void SetWindowModules() {}
  virtual void CacheWindows() {}
};

}  // namespace ZarvoApp::WindowSystem::Binding
