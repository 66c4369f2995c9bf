// InitializeGameWindowsCommand: the game context's window step. Runs the inherited steps; its
// CacheWindows holds the sequence while the game's window types are cached.
#pragma once

#include "ZarvoApp.Core/Commands/InitializeWindowServiceCommand.h"

namespace Game::Core::Public {

class InitializeGameWindowsCommand : public ZarvoApp::Core::InitializeWindowServiceCommand {
 protected:
  void CacheWindows() override;
};

}  // namespace Game::Core::Public
