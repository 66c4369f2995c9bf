// Registers the audio module's component types with the type registry.
#include "engine/audio/AudioListener.h"
#include "engine/audio/PlacedSound.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/TypeFields.h"

namespace engine {

// Registers the enum and both components; AudioListener has no fields to list.
void RegisterAudioTypes() {
  // These numbers must match the values of AudioGroup.
  TypeRegistry::Enum<AudioGroup>({{"Effects", 0}, {"Ambience", 1}});
  TypeRegistry::Component<AudioListener>();
  // The strings are separate from the C++ names, so renaming a member does not rename its field.
  // Running state such as _playing, _voice and _seed is not registered.
  TypeRegistry::Component<PlacedSound>()
      .Field("clip", &PlacedSound::clip)
      .Field("group", &PlacedSound::group)
      .Field("volume", &PlacedSound::volume)
      .Field("loop", &PlacedSound::loop)
      .Field("playOnEnable", &PlacedSound::playOnEnable)
      .Field("fadeSeconds", &PlacedSound::fadeSeconds)
      .Field("minDistance", &PlacedSound::minDistance)
      .Field("maxDistance", &PlacedSound::maxDistance)
      .Field("repeatMin", &PlacedSound::repeatMin)
      .Field("repeatMax", &PlacedSound::repeatMax)
      .Field("pitchVariation", &PlacedSound::pitchVariation);
}

}  // namespace engine
