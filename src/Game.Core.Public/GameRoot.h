// GameRoot: "MainScene"'s root component. When created it builds GameContext with automatic
// launch, so the game's start sequence begins at once. Started without the launcher (no first
// context yet), it switches to "AppLauncher" instead and destroys its own object.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/Inject.h"

namespace Game::Core::Public {

class GameRoot : public engine::inject::ContextView {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.GameRoot")
  void Awake() override;
};

}  // namespace Game::Core::Public
