// RegisterEngineTypes: the one call that registers every engine layer's types (the data layer's
// Transform, then the UI, render, input, physics, navigation, animation and audio types). Call once at
// start-up on the main thread, before the game's own registration and before loading a scene.
#pragma once

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
