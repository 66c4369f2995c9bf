/*
 * Connects the game's mixer to the browser's audio. A script node on the page calls an exported C
 * function for each block, which reaches the sink through `g_sink` and returns interleaved floats
 * that the script splits into left and right. The mixer advances by one of two routes: the node's
 * callback, or Idle while the audio context is not running. Without Web Audio the mixer and feed
 * stay null, and the methods that use them test for that.
 */
#include "engine/platform/web/WebAudio.h"

#include "engine/core/Debug.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {

namespace {

// The page's callback carries no object pointer, so the current sink is found here; set by the
// constructor and cleared by the destructor.
WebAudioSink* g_sink = nullptr;

// The page's side: one AudioContext and a script node that asks the mixer for every block.
// Returns the sample rate, 0 without Web Audio.
EM_JS(int, snackora_audio_open, (int frames), {
  var AC = window.AudioContext || window.webkitAudioContext;
  if (!AC) return 0;
  try {
    var ctx = new AC();
    var node = ctx.createScriptProcessor(frames, 0, 2);
    // Two channels of 4-byte floats: 2048 frames take 16384 bytes.
    var bytes = frames * 2 * 4;
    var buffer = _malloc(bytes);
    node.onaudioprocess = function(e) {
      var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      var n = left.length;
      _snackora_web_audio_render(buffer, n);
      // The view is taken anew for each block, since a growing heap replaces HEAPF32. The shift
      // turns a byte address into a float index.
      var mix = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + 2 * n);
      for (var i = 0; i < n; ++i) {
        left[i] = mix[2 * i];
        right[i] = mix[2 * i + 1];
      }
    };
    node.connect(ctx.destination);
    Module.snackoraAudio = ctx;
    // Browsers start sound only from a gesture: the first touch, click or key resumes it.
    var resuming = false;
    var resume = function() {
      // One tap can fire several of the events below; the flag keeps them from starting
      // overlapping resumes.
      if (ctx.state === 'running' || resuming) return;
      resuming = true;
      // The empty rejection handler lets the chain go on to clear `resuming`, so a later gesture
      // can try again after a refusal.
      ctx.resume().then(function() { console.log('WebAudio: sound runs (' + ctx.sampleRate + ' Hz)'); },
                        function() {}).then(function() { resuming = false; });
    };
    // Listening in the capture phase sees the gesture even if an element further down stops the
    // event.
    ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function(type) { window.addEventListener(type, resume, true); });
    return ctx.sampleRate | 0;
  } catch (err) {
    console.warn('WebAudio: ' + err);
    return 0;
  }
});

EM_JS(int, snackora_audio_running, (), { return Module.snackoraAudio && Module.snackoraAudio.state === 'running' ? 1 : 0; });

EM_JS(int, snackora_vibrate, (int ms), {
  if (!navigator.vibrate) return 0;
  return navigator.vibrate(ms) ? 1 : 0;
});

constexpr int kBlockFrames = 2048;

}  // namespace

// C linkage and KEEPALIVE keep this function under the name the script calls. With no sink it
// writes silence, as the node can outlive the sink.
extern "C" EMSCRIPTEN_KEEPALIVE void snackora_web_audio_render(float* out, int frames) {
  if (g_sink) g_sink->Render(out, frames);
  else std::fill(out, out + 2 * frames, 0.0f);
}

WebAudioSink::WebAudioSink() {
  g_sink = this;
  int rate = snackora_audio_open(kBlockFrames);
  if (rate <= 0) {
    _description = "no Web Audio in this browser";
    return;
  }
  // The mixer takes the context's own rate, so blocks need no resampling on the page.
  _mixer = std::make_unique<AudioMixer>(rate);
  _feed = std::make_unique<MixerAudioSink>(*_mixer);
  _scratch.resize(2u * kBlockFrames);
  _description = "Web Audio, " + std::to_string(rate) + " Hz, 2 channels (from the first touch on)";
}

WebAudioSink::~WebAudioSink() {
  if (!_startedClips.empty()) {
    std::string line = "WebAudioSink: played";
    for (const auto& [clip, count] : _startedClips) line += " " + clip + " x" + std::to_string(count) + ",";
    line.back() = '.';
    Debug::Log(line);
  }
  g_sink = nullptr;
}

void WebAudioSink::Render(float* interleaved, int32_t frames) {
  if (_mixer) _mixer->Render(interleaved, frames);
  else std::fill(interleaved, interleaved + 2 * frames, 0.0f);
}

void WebAudioSink::Idle(double now) {
  if (!_mixer) return;
  // The first call only records the time. Recording it while the audio runs means a later
  // suspension is counted from its start, not from long before.
  if (snackora_audio_running() || _lastIdle < 0.0) {
    _lastIdle = now;
    return;
  }
  // At most a second at a time: a tab in the background comes back without a long catch-up.
  auto frames = static_cast<int64_t>(std::min(1.0, now - _lastIdle) * _mixer->sampleRate());
  _lastIdle = now;
  // At 48000 Hz a 16 ms frame needs 768 frames, one pass; a full second takes 24 passes through
  // the scratch buffer.
  while (frames > 0) {
    auto n = static_cast<int32_t>(std::min<int64_t>(frames, kBlockFrames));
    _mixer->Render(_scratch.data(), n);
    frames -= n;
  }
}

void WebAudioSink::Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop,
                         float fadeIn) {
  // Without a feed the clip is not counted, so the closing log line lists only clips handed to the
  // mixer.
  if (!_feed) return;
  _feed->Start(voice, clip, group, mix, loop, fadeIn);
  ++_startedClips[clip.name];
}
void WebAudioSink::Mix(uint32_t voice, const VoiceMix& mix) {
  if (_feed) _feed->Mix(voice, mix);
}
void WebAudioSink::Stop(uint32_t voice, float fadeOut) {
  if (_feed) _feed->Stop(voice, fadeOut);
}
void WebAudioSink::SetSuspended(bool suspended) {
  if (_feed) _feed->SetSuspended(suspended);
}
bool WebAudioSink::Rumble(float strength, int32_t milliseconds) {
  // The browser call takes only a duration, so strength merely decides whether to vibrate at all.
  return strength > 0.0f && milliseconds > 0 && snackora_vibrate(milliseconds) != 0;
}

}  // namespace engine
