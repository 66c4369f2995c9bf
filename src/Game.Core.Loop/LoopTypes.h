// Registration of the shared update loop (GameLoopUpdateManager) with the type registry.
// Called once at start-up from the game's registration.
#pragma once

namespace Game::Core::Public {

void RegisterLoopTypes();

}  // namespace Game::Core::Public
