// GameStateModel: the game context's state. False when made; Initialize() (at the end of the
// game's start sequence) makes it true for the rest of the context's life.
#pragma once

#include "ZarvoApp.Core.Views/IContextStateModel.h"

namespace Game::Core::Internal {

class GameStateModel : public ZarvoApp::Core::IContextStateModel {
 public:
  bool IsInitialized() const override { return _isInitialized; }
  void Initialize() { _isInitialized = true; }

 private:
  bool _isInitialized = false;
};

}  // namespace Game::Core::Internal
