// SdlAudioSink: the desktop's sound and haptics. It opens SDL's default audio device (16-bit
// stereo at 44.1 kHz; SDL converts where the device differs) and renders an AudioMixer in SDL's
// audio callback on SDL's audio thread; the main thread only queues commands, so the frame loop
// never waits on the device. Without a device (none, or the driver refused) it still gives
// haptics and plays nothing. Haptics: a game controller's rumble, else the first haptic device
// SDL reports (a phone's vibrator); elsewhere none.
//
// The device is opened on a thread of its own (finding and opening one can take a tenth of a
// second), so the start does not wait for it: commands given meanwhile are queued in the mixer
// and play once it runs. `opened()` tells when that has ended; `hasDevice()` and `description()`
// wait for it.
//
// At the end it logs which clips it started and how often (one line), so a run's log shows
// what was heard. Made on the main thread after SDL_Init; lives inside the AudioSystem, which ends with the
// Runtime, before SDL_Quit.
#pragma once

#include "engine/audio/AudioSink.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SdlAudioSink final : public IAudioSink {
 public:
  SdlAudioSink();
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  /// Whether the opening has ended (never waits).
  bool opened() const { return _state.load(std::memory_order_acquire) != State::Opening; }
  bool hasDevice() const;
  /// "driver 'pulseaudio', 44100 Hz, 2 channels", or why there is no device.
  const std::string& description() const;

  void Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop, float fadeIn) override;
  void Mix(uint32_t voice, const VoiceMix& mix) override;
  void Stop(uint32_t voice, float fadeOut) override;
  void SetSuspended(bool suspended) override;
  bool Rumble(float strength, int32_t milliseconds) override;

 private:
  static void Callback(void* self, Uint8* stream, int len);
  void OpenDevice();  ///< on the opening thread
  void WaitForOpening() const;
  bool failed() const { return _state.load(std::memory_order_acquire) == State::Failed; }
  void OpenHaptics();

  enum class State { Opening, Open, Failed };
  std::atomic<State> _state{State::Opening};
  mutable std::thread _opening;

  std::unique_ptr<AudioMixer> _mixer;
  std::unique_ptr<MixerAudioSink> _feed;
  // Written by the opening thread before `_state` leaves Opening; read after it.
  SDL_AudioDeviceID _device = 0;
  std::vector<float> _scratch;  ///< the callback's float mix, sized when the device opened
  std::string _description;
  std::map<std::string, int> _startedClips;  ///< for the line at the end of the run
  bool _inputSystems = false;
  bool _hapticsSearched = false;
  SDL_Haptic* _haptic = nullptr;
};

}  // namespace engine
