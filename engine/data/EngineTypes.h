// Registration functions of the engine modules; RegisterEngineTypes calls them all.
#pragma once

namespace engine {

void RegisterUiTypes();      // engine/ui
void RegisterRenderTypes();  // engine/render
void RegisterInputTypes();   // engine/input
void RegisterPhysicsTypes(); // engine/physics
void RegisterNavTypes();     // engine/nav
void RegisterAnimTypes();    // engine/anim
void RegisterAudioTypes();   // engine/audio

}  // namespace engine
