// IAudioSink: where the AudioSystem sends what to play. The desktop's sink is the SDL audio device
// (engine/platform/sdl/SdlAudioDevice); headless runs and tests use SilentAudioSink, which plays
// nothing and records every call so a test can check what was heard. MixerAudioSink feeds an
// AudioMixer that some audio thread renders. All calls come from the main thread and return at
// once: a sink never makes the frame wait.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The mix groups, each with its own volume setting.
enum class AudioGroup : int32_t { Effects = 0, Ambience = 1 };

class IAudioSink {
 public:
  virtual ~IAudioSink() = default;
  virtual void Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop,
                     float fadeInSeconds) = 0;
  virtual void Mix(uint32_t voice, const VoiceMix& mix) = 0;
  virtual void Stop(uint32_t voice, float fadeOutSeconds) = 0;
  /// Everything holds its place in silence (app paused or in the background), or goes on.
  virtual void SetSuspended(bool suspended) = 0;
  /// A short haptic pulse ([Limit: 0 to 1] strength); false where the device has no haptics.
  virtual bool Rumble(float strength, int32_t milliseconds) { return false; }
};

class SilentAudioSink final : public IAudioSink {
 public:
  struct Played {
    uint32_t voice;
    std::string clip;  ///< the clip's resource path
    AudioGroup group;
    VoiceMix mix;      ///< as started
    bool loop;
    float fadeIn;
  };
  struct Pulse {
    float strength;
    int32_t milliseconds;
  };

  void Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop, float fadeIn) override;
  void Mix(uint32_t voice, const VoiceMix& mix) override { mixes[voice] = mix; }
  void Stop(uint32_t voice, float) override;
  void SetSuspended(bool value) override { suspended = value; }
  bool Rumble(float strength, int32_t milliseconds) override;

  /// How many times `clip` was started (all of the run, also past the recent record).
  int Count(std::string_view clip) const;
  /// Starts per clip over the whole run.
  const std::map<std::string, int, std::less<>>& counts() const { return _counts; }

  /// A run of days starts sounds without end: `played` and `stopped` keep the latest calls,
  /// between kRecent and twice that many, and `mixes` the latest voices.
  static constexpr size_t kRecent = 4096;
  /// The latest mix of a voice (its start, or a later change).
  VoiceMix LastMix(uint32_t voice) const;
  void Clear();

  bool hasHaptics = false;  ///< tests: pretend to be a device that rumbles
  std::vector<Played> played;
  std::vector<uint32_t> stopped;
  std::map<uint32_t, VoiceMix> mixes;
  std::vector<Pulse> pulses;  ///< only while hasHaptics
  bool suspended = false;

 private:
  std::map<std::string, int, std::less<>> _counts;
};

/// Turns the calls into commands for an AudioMixer that another thread renders.
class MixerAudioSink : public IAudioSink {
 public:
  explicit MixerAudioSink(AudioMixer& mixer) : _mixer(mixer) {}
  void Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop, float fadeIn) override;
  void Mix(uint32_t voice, const VoiceMix& mix) override;
  void Stop(uint32_t voice, float fadeOut) override;
  void SetSuspended(bool suspended) override;

 private:
  void Push(const AudioCommand& command);
  AudioMixer& _mixer;
  bool _warnedFull = false;
};

}  // namespace engine
