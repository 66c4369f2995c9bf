/*
 * Ties scene objects to the AudioSystem: one component lends its transform as the listener, the
 * other plays a clip at its own. Play picks a following loop, a repeating one-shot or a single
 * one-shot, and Update counts down only the repeating kind. Pauses and pitch draw from one random
 * state per object, seeded in OnEnable before playOnEnable can use it.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/PlacedSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

void AudioListener::OnEnable() { AudioSystem::Get().SetListener(transform()); }

void AudioListener::OnDisable() {
  // Clears the listener only if it is still this one, so a listener enabled later keeps its place.
  if (AudioSystem* audio = AudioSystem::Find(); audio && audio->listener() == transform()) audio->SetListener(nullptr);
}

void PlacedSound::OnEnable() {
  if (_seed == 0) {
    // FNV-1a of the names: the same object makes the same pauses in every run.
    uint32_t h = 2166136261u;
    for (char c : clip + "@" + gameObject()->name()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // xorshift never leaves 0, and 0 also marks an unseeded object.
    _seed = h ? h : 1u;
  }
  if (playOnEnable) Play();
}

void PlacedSound::OnDisable() { Stop(); }

float PlacedSound::NextRandom() {
  // xorshift32
  _seed ^= _seed << 13;
  _seed ^= _seed >> 17;
  _seed ^= _seed << 5;
  return static_cast<float>(_seed >> 8) / 16777216.0f;
}

void PlacedSound::Play() {
  if (_playing || clip.empty()) return;
  _playing = true;
  if (loop) {
    _voice = AudioSystem::Get().PlayLoopAt(clip, group, transform(), volume, fadeSeconds, placement());
  } else if (repeatMax > 0.0f) {
    // With repeatMin 9 and repeatMax 5, lo becomes 5 and every pause is exactly 5.
    float lo = std::max(0.0f, std::min(repeatMin, repeatMax));
    _untilNext = lo + (repeatMax - lo) * NextRandom();
  } else {
    PlayOnce();
  }
}

void PlacedSound::Stop() {
  if (!_playing) return;
  _playing = false;
  // Only loops store a voice id, so a one-shot already started plays to its end.
  if (_voice != 0)
    if (AudioSystem* audio = AudioSystem::Find()) audio->Stop(_voice, fadeSeconds);
  _voice = 0;
}

void PlacedSound::PlayOnce() {
  float variation = std::clamp(pitchVariation, 0.0f, 0.5f);
  float pitch = 1.0f + variation * (2.0f * NextRandom() - 1.0f);
  AudioSystem::Get().PlayOneShotAt(clip, group, transform()->position(), volume, pitch, placement());
}

void PlacedSound::Update() {
  if (!_playing || loop || repeatMax <= 0.0f) return;
  _untilNext -= Time::deltaTime();
  if (_untilNext > 0.0f) return;
  PlayOnce();
  float lo = std::max(0.0f, std::min(repeatMin, repeatMax));
  _untilNext = lo + (repeatMax - lo) * NextRandom();
}

}  // namespace engine
