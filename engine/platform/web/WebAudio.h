// WebAudioSink: the browser build's sound. The game's own AudioMixer renders the mix; a Web Audio
// ScriptProcessorNode pulls it on the page's main thread (the browser build has no threads), so
// it plays exactly what the desktop's SDL device would. Browsers let a page start sound only
// from a user gesture: the AudioContext is made at start but runs from the first touch, click or
// key on (the page's listeners resume it). Until then the mixer is still rendered, into
// silence, at the pace of real time, so looping sounds keep their place and nothing piles up.
// Haptics: navigator.vibrate where the browser has it (phones).
#pragma once

#include "engine/audio/AudioSink.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebAudioSink final : public IAudioSink {
 public:
  WebAudioSink();
  ~WebAudioSink() override;
  WebAudioSink(const WebAudioSink&) = delete;
  WebAudioSink& operator=(const WebAudioSink&) = delete;

  bool hasDevice() const { return _mixer != nullptr; }
  /// "Web Audio, 48000 Hz, 2 channels", or why there is none.
  const std::string& description() const { return _description; }

  void Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop, float fadeIn) override;
  void Mix(uint32_t voice, const VoiceMix& mix) override;
  void Stop(uint32_t voice, float fadeOut) override;
  void SetSuspended(bool suspended) override;
  bool Rumble(float strength, int32_t milliseconds) override;

  /// Once per frame: while the page's audio is not running yet, renders the time since the last
  /// call into silence.
  void Idle(double realtimeSeconds);
  /// The Web Audio callback: `frames` stereo frames into the interleaved buffer.
  void Render(float* interleaved, int32_t frames);

 private:
  std::unique_ptr<AudioMixer> _mixer;
  std::unique_ptr<MixerAudioSink> _feed;
  std::vector<float> _scratch;
  std::string _description;
  std::map<std::string, int> _startedClips;  ///< for the line at the end of the run
  double _lastIdle = -1.0;
};

}  // namespace engine
