// Registers the game's sample windows, containers, shading, animations and open buttons with the
// type registry (they appear in resources/Windows/ and resources/UI/GameCanvas.json).
#pragma once

namespace Game::Core::Public::UI {
void RegisterGameUiTypes();
}
