// GameRoot: "MainScene"'s root component. When created it builds GameContext with automatic
// launch, so the game's start sequence begins at once. Started without the launcher (no first
// context yet), it switches to "AppLauncher" instead and destroys its own object.
#pragma once

#include "engine/inject/Inject.h"

namespace Game::Core::Public {

class GameRoot : public engine::inject::ContextView {
 public:
  static constexpr const char* FULL_NAME = "Game.Core.Public.GameRoot";
  void Awake() override;
  std::string_view TypeName() const override { return FULL_NAME; }
};

}  // namespace Game::Core::Public
