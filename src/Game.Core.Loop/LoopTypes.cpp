/*
 * Makes the update manager known to the engine as a component without named fields.
 */
#include "Game.Core.Loop/LoopTypes.h"

#include "Game.Core.Loop/GameLoopUpdateManager.h"
#include "engine/data/TypeFields.h"

namespace Game::Core::Public {

void RegisterLoopTypes() { engine::TypeRegistry::Component<GameLoopUpdateManager>(); }

}  // namespace Game::Core::Public
