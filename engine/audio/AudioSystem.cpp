/*
 * Keeps the list of playing voices on the main thread and mirrors it to a sink as start, mix and
 * stop calls. The play methods fill in a Voice and pass it to Start, which limits its values,
 * numbers it and sends it; from then on Update moves, expires and re-mixes it once a frame. The
 * volume and mute setters only change state and raise _dirty, so they are heard from the next
 * Update. One-shots are timed here from the clip's length, because the sink reports nothing back
 * when a sound ends.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Owned = PerRuntime<AudioSystem, RuntimeService::Audio>;

constexpr float kMaxPan = 0.8f;  ///< a placed sound is never only in one ear

// NaN and infinity become 0 here, since std::clamp would hand a NaN straight back and it would
// then spread through every gain it multiplies.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// The comparison is with the mix last sent, not last frame's, so a slow drift adds up and goes out
// once it passes 0.0001.
bool Differs(const VoiceMix& a, const VoiceMix& b) {
  return std::fabs(a.gainLeft - b.gainLeft) > 1e-4f || std::fabs(a.gainRight - b.gainRight) > 1e-4f ||
         std::fabs(a.pitch - b.pitch) > 1e-4f;
}

}  // namespace

AudioSystem& AudioSystem::Get() {
  return Owned::Get([](Runtime& rt, AudioSystem& audio) {
    // Unscaled time makes one-shots run out in real seconds, whatever the game's time scale is.
    rt.AddHook(FramePhase::LateUpdate, [&audio] { audio.Update(Time::unscaledDeltaTime()); });
  });
}

AudioSystem* AudioSystem::Find() { return Owned::Find(); }

// Starting with a silent sink means _sink is never null, so the other methods call it without a
// check. The reserve matches the cap that Start enforces, so the list does not reallocate while
// playing.
AudioSystem::AudioSystem() : _sink(std::make_unique<SilentAudioSink>()) {
  _voices.reserve(kMaxVoices);
  LoadSettings();
}

AudioSystem::~AudioSystem() = default;

// ---- settings ------------------------------------------------------------------------------

void AudioSystem::LoadSettings() {
  // A missing key quietly means full volume. A stored 35 becomes 0.35, while a value out of range
  // is replaced, not clamped: both 250 and -5 give 1.0.
  auto volume = [](const char* key) {
    if (!PlayerPrefs::HasKey(key)) return 1.0f;
    int v = PlayerPrefs::GetInt(key, 100);
    if (v < 0 || v > 100) {
      Debug::LogWarning(engine::LogPrefix(AudioSystem::kShortName, "LoadSettings") + key + " is " + std::to_string(v) +
                        ", not 0 to 100; using 100.");
      return 1.0f;
    }
    return static_cast<float>(v) / 100.0f;
  };
  _master = volume(kMasterKey);
  _groups[0] = volume(kEffectsKey);
  _groups[1] = volume(kAmbienceKey);
  int mute = PlayerPrefs::GetInt(kMuteKey, 0);
  if (mute != 0 && mute != 1) {
    Debug::LogWarning(engine::LogPrefix(AudioSystem::kShortName, "LoadSettings") + kMuteKey + " is " + std::to_string(mute) +
                      ", not 0 or 1; sound stays on.");
    mute = 0;
  }
  _muted = mute == 1;
}

void AudioSystem::SaveVolume(const char* key, float volume) {
  // Callers clamp first, so the result is within the 0 to 100 that LoadSettings accepts. Rounding
  // loses detail: 0.456 is saved as 46 and comes back as 0.46 in the next run, while this run
  // keeps 0.456.
  PlayerPrefs::SetInt(key, static_cast<int>(std::lround(volume * 100.0f)));
  _dirty = true;
}

void AudioSystem::SetMasterVolume(float volume) {
  _master = Clamp01(volume);
  SaveVolume(kMasterKey, _master);
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  float& v = _groups[Index(group)];
  v = Clamp01(volume);
  SaveVolume(group == AudioGroup::Ambience ? kAmbienceKey : kEffectsKey, v);
}

void AudioSystem::SetMuted(bool muted) {
  _muted = muted;
  PlayerPrefs::SetInt(kMuteKey, muted ? 1 : 0);
  _dirty = true;
}

void AudioSystem::SetSessionMute(bool muted) {
  _sessionMute = muted;
  _dirty = true;
}

void AudioSystem::ToggleMute() {
  // Either mute counts as silent, so both are cleared; otherwise the key could be pressed with no
  // sound coming back. SetMuted raises _dirty, which covers the direct write to _sessionMute too.
  if (silent()) {
    _sessionMute = false;
    SetMuted(false);
  } else {
    SetMuted(true);
  }
  Debug::Log(silent() ? "AudioSystem.ToggleMute: sound off." : "AudioSystem.ToggleMute: sound on.");
}

// ---- voices --------------------------------------------------------------------------------

AudioSystem::Voice* AudioSystem::FindVoice(uint32_t id) {
  for (Voice& v : _voices)
    if (v.id == id) return &v;
  return nullptr;
}

bool AudioSystem::IsPlaying(uint32_t voice) const {
  return voice != 0 && std::any_of(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

uint32_t AudioSystem::Start(const std::string& clipPath, Voice voice, float fadeIn) {
  const AudioClip* clip = AudioClip::Load(clipPath);
  if (!clip) return 0;
  if (static_cast<int>(_voices.size()) >= kMaxVoices) {
    // A crowd of sounds: a new one-shot is not missed; a loop takes the oldest one-shot's place.
    auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loop; });
    // Voices are appended and erasing keeps their order, so the first one that is not a loop is
    // the oldest one-shot. When all 40 are loops, a new loop is refused as well.
    if (!voice.loop || oldest == _voices.end()) return 0;
    _sink->Stop(oldest->id, 0.0f);
    _voices.erase(oldest);
  }
  voice.id = _nextId++;
  // After the largest 32-bit id the counter wraps to 0, which callers read as "nothing plays", so
  // it moves on to 1.
  if (_nextId == 0) _nextId = 1;
  voice.clip = clip;
  voice.pitch = std::isfinite(voice.pitch) ? std::clamp(voice.pitch, 0.25f, 4.0f) : 1.0f;
  voice.volume = Clamp01(voice.volume);
  // Pitch must be limited before it divides here; the lower bound of 0.25 rules out zero. A 3
  // second clip at pitch 1.5 has 2 seconds left.
  voice.remaining = clip->length() / voice.pitch;
  // Worked out after pitch and volume are limited, and kept in the voice so that the next
  // SendMixes stays quiet unless something has changed.
  voice.sent = MixOf(voice);
  _sink->Start(voice.id, *clip, voice.group, voice.sent, voice.loop, std::max(0.0f, fadeIn));
  _voices.push_back(voice);
  return voice.id;
}

uint32_t AudioSystem::PlayOneShot(const std::string& clip, AudioGroup group, float volume, float pitch) {
  Voice v;
  v.group = group;
  v.volume = volume;
  v.pitch = pitch;
  return Start(clip, v, 0.0f);
}

uint32_t AudioSystem::PlayOneShotAt(const std::string& clip, AudioGroup group, const Vector3& position, float volume,
                                    float pitch, SoundPlacement placement) {
  Voice v;
  v.group = group;
  v.volume = volume;
  v.pitch = pitch;
  v.placed = true;
  v.position = position;
  v.placement = placement;
  return Start(clip, v, 0.0f);
}

uint32_t AudioSystem::PlayLoop(const std::string& clip, AudioGroup group, float volume, float fadeInSeconds) {
  Voice v;
  v.group = group;
  v.volume = volume;
  v.loop = true;
  return Start(clip, v, fadeInSeconds);
}

uint32_t AudioSystem::PlayLoopAt(const std::string& clip, AudioGroup group, Transform* follow, float volume,
                                 float fadeInSeconds, SoundPlacement placement) {
  Voice v;
  v.group = group;
  v.volume = volume;
  v.loop = true;
  v.placed = true;
  v.placement = placement;
  if (follow) {
    v.follow = follow;
    // An empty reference alone could mean "never had a transform" or "it was destroyed". This flag
    // tells them apart, so Update stops only the second kind; a loop given no transform stays at
    // its default position.
    v.follows = true;
    v.position = follow->position();
  }
  return Start(clip, v, fadeInSeconds);
}

void AudioSystem::SetVoiceVolume(uint32_t voice, float volume) {
  // No _dirty is needed: SendMixes notices that this voice's mix differs from the one sent.
  if (Voice* v = FindVoice(voice)) v->volume = Clamp01(volume);
}

void AudioSystem::Stop(uint32_t voice, float fadeOutSeconds) {
  auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
  if (voice == 0 || it == _voices.end()) return;
  _sink->Stop(voice, std::max(0.0f, fadeOutSeconds));
  // The voice leaves the list at once even when the sink is still fading it, so IsPlaying turns
  // false immediately and later volume changes no longer reach the fading sound.
  _voices.erase(it);
}

bool AudioSystem::Pulse(float strength, int32_t milliseconds) {
  if (milliseconds <= 0) return false;
  return _sink->Rumble(Clamp01(strength), milliseconds);
}

// ---- listener and mixing -------------------------------------------------------------------

void AudioSystem::SetListener(Transform* listener) {
  _listener = listener;
  _dirty = true;
}

Transform* AudioSystem::listener() const { return _listener.get(); }

VoiceMix AudioSystem::MixOf(const Voice& v) const {
  float gain = silent() ? 0.0f : v.volume * _groups[Index(v.group)] * _master;
  float pan = 0.0f;
  if (v.placed) {
    Transform* ear = _listener.get();
    Vector3 at = ear ? ear->position() : Vector3();
    Vector3 right = ear ? ear->right() : Vector3::right();
    Vector3 offset = v.position - at;
    float distance = offset.magnitude();
    // These floors keep the divisions below away from zero: a minDistance of 0 acts as 0.01, and a
    // maxDistance at or below the minimum is moved 1% beyond it.
    float near = std::max(0.01f, v.placement.minDistance);
    float far = std::max(near * 1.01f, v.placement.maxDistance);
    float attenuation = near / std::max(distance, near);
    float edge = 0.25f * far;  // the last quarter fades to nothing, so the cut-off is not heard
    // With the defaults of 8 and 60 the fade covers the last 15 m. At 16 m the gain is 8/16 = 0.5
    // with no fade yet; at 50 m it is 0.16 × 10/15, about 0.11.
    attenuation *= std::clamp((far - distance) / edge, 0.0f, 1.0f);
    gain *= attenuation;
    // Only the sideways part of the offset counts. With a minDistance of 8, a sound 8 m to the
    // right gives 8/16 = 0.5, and the limit of 0.8 is reached at 12.8 m.
    pan = std::clamp(Vector3::Dot(offset, right) / (2.0f * near), -kMaxPan, kMaxPan);
  }
  // Pan lowers the far side and never lifts the near one above the gain: a pan of 0.5 gives half
  // the gain on the left and the full gain on the right.
  return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan), v.pitch};
}

void AudioSystem::SendMixes(bool force) {
  for (Voice& v : _voices) {
    VoiceMix mix = MixOf(v);
    if (force || Differs(mix, v.sent)) {
      v.sent = mix;
      _sink->Mix(v.id, mix);
    }
  }
}

void AudioSystem::Update(float deltaTime) {
  // 1. suspend while the app is paused or in the background; one-shots then do not run out
  bool away = !Application::isFocused() || Application::isPaused();
  // The sink hears only about changes, which is why SetSink has to pass the current state to a new
  // sink itself.
  if (away != _suspended) {
    _suspended = away;
    _sink->SetSuspended(away);
  }
  // 2. follow transforms; a voice whose transform is gone stops
  for (size_t i = 0; i < _voices.size();) {
    Voice& v = _voices[i];
    if (v.follows) {
      if (Transform* t = v.follow.get()) {
        v.position = t->position();
      } else {
        _sink->Stop(v.id, 0.0f);
        // Erasing shifts the next voice into slot i, so the loop continues without advancing;
        // stepping on would skip that voice for this frame.
        _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    // 3. forget one-shots that ran out (the mixer drops them by itself)
    if (!v.loop && !_suspended) {
      // A negative delta counts as zero, so it cannot lengthen a one-shot's life.
      v.remaining -= std::max(0.0f, deltaTime);
      if (v.remaining <= 0.0) {
        _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }
  // 4. send what changed
  SendMixes(_dirty);
  _dirty = false;
}

void AudioSystem::SetSink(std::unique_ptr<IAudioSink> sink) {
  if (!sink) sink = std::make_unique<SilentAudioSink>();
  _sink = std::move(sink);
  // Told before any loop starts, so that a sink swapped in while the app is away does not begin to
  // sound; Update would speak up only at the next change.
  _sink->SetSuspended(_suspended);
  // One-shots belong to the old sink; loops go on on the new one.
  std::erase_if(_voices, [](const Voice& v) { return !v.loop; });
  for (Voice& v : _voices) {
    v.sent = MixOf(v);
    // Ids are kept, so handles that callers hold for their loops remain valid on the new sink.
    _sink->Start(v.id, *v.clip, v.group, v.sent, true, 0.0f);
  }
}

}  // namespace engine
