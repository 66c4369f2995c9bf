/*
 * Checks the build kind in Awake and switches the owning object off outside development builds.
 */
#include "Game.Core.Public/UI/DevelopmentOnly.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Game::Core::Public::UI {

void DevelopmentOnly::Awake() {
  if (!engine::Application::isDevelopmentBuild()) gameObject()->SetActive(false);
}

}  // namespace Game::Core::Public::UI
