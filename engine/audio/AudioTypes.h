// Registers the audio module's component types (AudioListener, PlacedSound) and AudioGroup.
#pragma once

namespace engine {

void RegisterAudioTypes();

}  // namespace engine
