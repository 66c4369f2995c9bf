// AudioMixer: mixes the playing voices into stereo float frames, on whatever thread pulls them.
//
// Two threads meet here and neither waits for the other: the main thread only Push()es commands
// into a fixed ring (single producer), and the audio thread's Render() applies them and mixes
// (single consumer). A full ring drops the command (Push returns false) rather than block the
// frame. Render allocates nothing: voices live in a fixed table of kMaxVoices.
//
// Gains and pitch glide to their new values over a few milliseconds so a moving or re-balanced
// voice never clicks; a start or stop can fade over seconds. After the mix a peak limiter holds
// every sample within kCeiling, so the output never clips whatever the voices add up to.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

/// What the mix of one voice is: per-side gains after volumes, mute, distance and pan.
struct VoiceMix {
  float gainLeft = 1.0f;   ///< [Limit: 0 to 1]
  float gainRight = 1.0f;  ///< [Limit: 0 to 1]
  float pitch = 1.0f;      ///< [Limit: 0.25 to 4] playback speed
};

struct AudioCommand {
  enum class Type : uint8_t { Start, Mix, Stop, Suspend, Resume };
  Type type = Type::Start;
  uint32_t voice = 0;
  const AudioClip* clip = nullptr;  ///< Start
  VoiceMix mix;                     ///< Start, Mix
  bool loop = false;                ///< Start
  float fadeSeconds = 0.0f;         ///< Start (fade in), Stop (fade out)
};

class AudioMixer {
 public:
  ENGINE_CLASS_NAME("Engine.AudioMixer")
  static constexpr int kMaxVoices = 48;
  static constexpr int kQueueSize = 1024;  ///< commands in flight; a power of two
  static constexpr float kCeiling = 0.95f;  ///< the limiter's output bound

  explicit AudioMixer(int32_t sampleRate = 44100);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Main thread. False when the ring is full (the command is dropped).
  bool Push(const AudioCommand& command);
  /// Audio thread: `frames` stereo frames into `out` (2 × frames floats), after applying every
  /// command pushed so far. While suspended it writes silence and the voices keep their place.
  void Render(float* out, int32_t frames);

  int32_t sampleRate() const { return _sampleRate; }
  /// Voices sounding after the last Render (for tests on the rendering thread).
  int32_t activeVoices() const;

 private:
  struct Voice {
    uint32_t id = 0;  ///< 0: free
    const AudioClip* clip = nullptr;
    double position = 0.0;  ///< in source frames
    VoiceMix target, current;
    bool loop = false;
    float fade = 1.0f;      ///< 0..1, multiplies the gains
    float fadeStep = 0.0f;  ///< per output frame; negative while fading out
    bool stopping = false;
  };

  void Apply(const AudioCommand& c);
  Voice* Find(uint32_t id);
  void MixVoice(Voice& v, float* out, int32_t frames);

  int32_t _sampleRate;
  std::array<Voice, kMaxVoices> _voices{};
  std::array<AudioCommand, kQueueSize> _queue{};
  std::atomic<uint32_t> _head{0};  ///< next to write (main thread)
  std::atomic<uint32_t> _tail{0};  ///< next to read (audio thread)
  bool _suspended = false;
  float _limiterGain = 1.0f;
};

}  // namespace engine
