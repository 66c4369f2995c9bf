// Registration of the game core's types: the game root, the save button and the session length
// record, and the sample windows, containers, shading, animations and open buttons (they appear
// in resources/Windows/ and resources/UI/GameCanvas.json).
#pragma once

namespace Game::Core::Public {

void RegisterGameCoreTypes();

}  // namespace Game::Core::Public
