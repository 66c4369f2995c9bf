// PlacedSound: a sound that belongs to a place in the scene (the kitchen's sizzle, the drive-in's
// engines, the playground's children). While enabled it plays its clip at its object's position:
// a loop (faded in on enable and out on disable), or a one-shot repeated after a random pause
// between repeatMin and repeatMax seconds of game time (a horn now and then), or a single
// one-shot on enable. Play() and Stop() let the simulation start and end it by hand.
//
// The pauses and pitch variations come from the component's own generator, seeded from its clip
// and object names, so placed sounds never disturb the game's seeded random source.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

class PlacedSound final : public Component {
 public:
  ENGINE_CLASS_NAME("Engine.PlacedSound")

  std::string clip;                       ///< resource path without extension ("Audio/KitchenSizzle")
  AudioGroup group = AudioGroup::Ambience;
  float volume = 1.0f;                    ///< [Limit: 0 to 1]
  bool loop = true;
  bool playOnEnable = true;
  float fadeSeconds = 1.0f;               ///< [Limit: >= 0] [Units: s] loops: fade in and out
  float minDistance = 8.0f;               ///< [Units: m] full volume within
  float maxDistance = 60.0f;              ///< [Units: m] silent beyond
  float repeatMin = 0.0f;                 ///< [Units: s] one-shots: shortest pause (0 with repeatMax 0: once)
  float repeatMax = 0.0f;                 ///< [Units: s] one-shots: longest pause
  float pitchVariation = 0.0f;            ///< [Limit: 0 to 0.5] one-shots: pitch 1 ± this

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Play();
  void Stop();
  bool isPlaying() const { return _playing; }
  /// The loop's voice (0 when none plays).
  uint32_t voice() const { return _voice; }

 private:
  void PlayOnce();
  float NextRandom();  ///< [0, 1)
  SoundPlacement placement() const { return {minDistance, maxDistance}; }

  bool _playing = false;
  uint32_t _voice = 0;
  float _untilNext = 0.0f;
  uint32_t _seed = 0;
};

}  // namespace engine
