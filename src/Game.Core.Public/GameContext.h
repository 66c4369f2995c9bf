// GameContext: the context of "MainScene", built by GameRoot with automatic launch. It must not
// be the first context. It binds the game's own modules and runs the game's start sequence on
// StartGameSignal:
//   InitializeGameWindowsCommand -> (currencies) -> (units) -> (camera) -> StartGameCommand
//   -> InitializeGameCheatsCommand.
// Lives as long as "MainScene"; when it goes, its "game" cheat pages go with it. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/Inject.h"

namespace Game::Core::Public {

class GameContext : public engine::inject::MVCSContext {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.GameContext")
  using MVCSContext::MVCSContext;
  /// Takes the "game" cheat pages off the cheat screen (ReleaseGameCheatsCommand).
  ~GameContext() override;

  void AddCoreComponents() override;
  void MapBindings() override;
  /// The framework's launch, then StartGameSignal.
  void Launch() override;
};

}  // namespace Game::Core::Public
