// AudioSystem: the game's sound, one per Runtime (made on first use, hooked into the frame's late
// pass). Main thread only; nothing here waits on the audio device.
//
// It keeps the voices that play (one-shots, loops, and sounds placed in the scene that follow a
// transform), the listener (the AudioListener on the camera rig, whose position is the camera's
// focus), and the settings (master, effects and ambience volumes and the mute, kept in the player
// preferences). Once a frame, after LateUpdate, it works out every voice's mix:
//
//   gain  = volume × group volume × master, 0 while muted
//   placed: × minDistance / max(distance, minDistance), fading to 0 over the last quarter of
//           maxDistance; pan from the offset along the listener's right axis
//
// and sends the sink only what changed. While the app is paused or in the background the sink is
// suspended (voices keep their place in silence, one-shots do not run out) and resumes on focus.
//
// Sounds are named by resource path without extension ("Audio/ButtonClick"); a missing or
// damaged clip is one warning line and plays nothing (Play... returns 0).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

/// How a placed sound fades with distance from the listener.
struct SoundPlacement {
  float minDistance = 8.0f;   ///< [Limit: > 0] [Units: m] full volume within this distance
  float maxDistance = 60.0f;  ///< [Limit: > minDistance] [Units: m] silent beyond
};

class AudioSystem {
 public:
  ENGINE_CLASS_NAME("Engine.AudioSystem")
  static constexpr int kMaxVoices = 40;
  // Player preference keys; volumes are whole percent (0 to 100), the mute 0 or 1.
  static constexpr const char* kMasterKey = "audio_master_volume";
  static constexpr const char* kEffectsKey = "audio_effects_volume";
  static constexpr const char* kAmbienceKey = "audio_ambience_volume";
  static constexpr const char* kMuteKey = "audio_muted";

  /// The live Runtime's audio system.
  static AudioSystem& Get();
  /// The live Runtime's, or null when none was made.
  static AudioSystem* Find();

  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // ---- playing; each returns the voice's id, 0 when nothing plays ----
  uint32_t PlayOneShot(const std::string& clip, AudioGroup group = AudioGroup::Effects, float volume = 1.0f,
                       float pitch = 1.0f);
  uint32_t PlayOneShotAt(const std::string& clip, AudioGroup group, const Vector3& position, float volume = 1.0f,
                         float pitch = 1.0f, SoundPlacement placement = {});
  uint32_t PlayLoop(const std::string& clip, AudioGroup group = AudioGroup::Ambience, float volume = 1.0f,
                    float fadeInSeconds = 0.0f);
  /// A loop that follows `follow` (a scene transform; the voice stops when it is destroyed).
  uint32_t PlayLoopAt(const std::string& clip, AudioGroup group, Transform* follow, float volume = 1.0f,
                      float fadeInSeconds = 0.0f, SoundPlacement placement = {});
  void SetVoiceVolume(uint32_t voice, float volume);
  void Stop(uint32_t voice, float fadeOutSeconds = 0.0f);
  bool IsPlaying(uint32_t voice) const;
  int32_t playingCount() const { return static_cast<int32_t>(_voices.size()); }

  /// A short haptic pulse where the device has haptics; false elsewhere.
  bool Pulse(float strength, int32_t milliseconds);

  // ---- listener (AudioListener sets it) ----
  void SetListener(Transform* listener);
  Transform* listener() const;

  // ---- settings: each change is saved to the player preferences at once ----
  float masterVolume() const { return _master; }
  void SetMasterVolume(float volume);
  float groupVolume(AudioGroup group) const { return _groups[Index(group)]; }
  void SetGroupVolume(AudioGroup group, float volume);
  /// The player's mute setting (saved).
  bool muted() const { return _muted; }
  void SetMuted(bool muted);
  /// Silence for this run only (--mute); the saved setting stays as it is.
  void SetSessionMute(bool muted);
  /// True when nothing is heard for either reason.
  bool silent() const { return _muted || _sessionMute; }
  /// The mute key: silent -> both off; otherwise the saved mute on.
  void ToggleMute();
  bool suspended() const { return _suspended; }

  // ---- backend ----
  /// Replaces the sink (the desktop's audio device); loops that play start again on it.
  void SetSink(std::unique_ptr<IAudioSink> sink);
  IAudioSink& sink() { return *_sink; }
  /// The sink when it is the silent one (headless runs, tests), else null.
  SilentAudioSink* silentSink() { return dynamic_cast<SilentAudioSink*>(_sink.get()); }

  /// Once a frame (the Runtime's late hook): follow transforms, suspend or resume, send changed
  /// mixes, forget one-shots that ran out. `deltaTime` is unscaled seconds.
  void Update(float deltaTime);

 private:
  struct Voice {
    uint32_t id = 0;
    const AudioClip* clip = nullptr;
    AudioGroup group = AudioGroup::Effects;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool placed = false;
    Vector3 position;
    Ref<Transform> follow;
    bool follows = false;
    SoundPlacement placement;
    double remaining = 0.0;  ///< one-shots: [Units: s] of sound left
    VoiceMix sent;
  };
  static int Index(AudioGroup g) { return g == AudioGroup::Ambience ? 1 : 0; }

  uint32_t Start(const std::string& clip, Voice voice, float fadeIn);
  VoiceMix MixOf(const Voice& v) const;
  void SendMixes(bool force);
  void LoadSettings();
  void SaveVolume(const char* key, float volume);
  Voice* FindVoice(uint32_t id);

  std::unique_ptr<IAudioSink> _sink;
  std::vector<Voice> _voices;
  uint32_t _nextId = 1;
  Ref<Transform> _listener;
  float _master = 1.0f;
  float _groups[2] = {1.0f, 1.0f};
  bool _muted = false;
  bool _sessionMute = false;
  bool _suspended = false;
  bool _dirty = false;  ///< a setting changed: every mix is sent again
};

}  // namespace engine
