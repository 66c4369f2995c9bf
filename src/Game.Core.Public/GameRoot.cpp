/*
 * Decides, as the scene root wakes, whether to build the game's context or give way to the
 * launcher.
 */
#include "Game.Core.Public/GameRoot.h"

#include "Game.Core.Public/GameContext.h"
#include "ZarvoApp.Core/ASecondaryContextRoot.h"

namespace Game::Core::Public {

void GameRoot::Awake() {
  // Stop here on true: GameContext makes no game bindings when it is the first context.
  if (ZarvoApp::Core::SwitchToLauncherIfNoFirstContext(*this)) return;
  context = engine::inject::Context::Create<GameContext>(this, engine::inject::ContextStartupFlags::AUTOMATIC);
}

}  // namespace Game::Core::Public
