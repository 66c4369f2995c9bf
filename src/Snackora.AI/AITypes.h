#pragma once

namespace AI {
/// Registers the characters, places, shop, kitchen and the run's counts with the type registry.
void RegisterAITypes();
}  // namespace AI
