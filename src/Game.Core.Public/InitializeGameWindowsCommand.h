// InitializeGameWindowsCommand: the game context's window step. Runs the inherited steps; its
// CacheWindows holds the sequence while the game's window types are cached.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Core/Commands/InitializeWindowServiceCommand.h"

namespace Game::Core::Public {

class InitializeGameWindowsCommand : public ZarvoApp::Core::InitializeWindowServiceCommand {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.InitializeGameWindowsCommand")

 protected:
  void CacheWindows() override;
};

}  // namespace Game::Core::Public
