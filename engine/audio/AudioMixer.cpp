/*
 * Mixes voices into interleaved stereo and takes its orders from a lock-free ring. Push writes a
 * command and then publishes it; Render drains the ring, clears the buffer, lets every busy voice
 * add its samples, and runs the limiter over the sum. The voice table, suspend flag and limiter
 * gain belong to the rendering thread alone, so changes to them must travel as commands.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGlideSeconds = 0.012f;    ///< a gain change takes this long from 0 to 1
constexpr float kReleaseSeconds = 0.08f;   ///< the limiter lets go over about this long
}  // namespace

AudioMixer::AudioMixer(int32_t sampleRate) : _sampleRate(std::max(1000, sampleRate)) {}

bool AudioMixer::Push(const AudioCommand& command) {
  uint32_t head = _head.load(std::memory_order_relaxed);
  uint32_t tail = _tail.load(std::memory_order_acquire);
  // The counters run freely and unsigned subtraction survives their wrap: head 2 and tail
  // 4294967290 give 8 commands in flight.
  if (head - tail >= kQueueSize) return false;
  _queue[head & (kQueueSize - 1)] = command;
  // The release store comes after the slot is written, so a consumer that sees the new head also
  // sees the whole command.
  _head.store(head + 1, std::memory_order_release);
  return true;
}

AudioMixer::Voice* AudioMixer::Find(uint32_t id) {
  for (Voice& v : _voices)
    if (v.id == id) return &v;
  return nullptr;
}

int32_t AudioMixer::activeVoices() const {
  return static_cast<int32_t>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.id != 0; }));
}

void AudioMixer::Apply(const AudioCommand& c) {
  float perFrame = 1.0f / static_cast<float>(_sampleRate);
  switch (c.type) {
    case AudioCommand::Type::Start: {
      if (!c.clip || c.clip->frames() == 0 || c.voice == 0) return;
      // Id 0 marks a free slot, so looking up 0 finds room for the new voice.
      Voice* v = Find(0);
      if (!v) return;  // every voice busy: this one is not heard
      *v = Voice{};
      v->id = c.voice;
      v->clip = c.clip;
      v->target = v->current = c.mix;
      v->loop = c.loop;
      if (c.fadeSeconds > 0.0f) {
        v->fade = 0.0f;
        // A 2 s fade at 44100 Hz adds 1/88200 per frame.
        v->fadeStep = perFrame / c.fadeSeconds;
      }
      break;
    }
    case AudioCommand::Type::Mix:
      if (Voice* v = Find(c.voice)) v->target = c.mix;
      break;
    case AudioCommand::Type::Stop:
      if (Voice* v = Find(c.voice)) {
        v->stopping = true;
        // A stop without a fade still ramps over the glide time, so it does not click.
        v->fadeStep = -perFrame / std::max(kGlideSeconds, c.fadeSeconds);
      }
      break;
    case AudioCommand::Type::Suspend: _suspended = true; break;
    case AudioCommand::Type::Resume: _suspended = false; break;
  }
}

void AudioMixer::MixVoice(Voice& v, float* out, int32_t frames) {
  const AudioClip& clip = *v.clip;
  const float* s = clip.samples.data();
  const int64_t length = clip.frames();
  const int ch = clip.channels;
  // Source frames per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz mix advances 0.5. It
  // is fixed for the whole block, and a new pitch is taken up at the end for the next one.
  const double step = static_cast<double>(v.current.pitch) * clip.sampleRate / _sampleRate;
  const float glide = 1.0f / (kGlideSeconds * static_cast<float>(_sampleRate));
  auto toward = [glide](float& value, float target) {
    if (value < target) value = std::min(target, value + glide);
    else if (value > target) value = std::max(target, value - glide);
  };
  for (int32_t i = 0; i < frames; ++i) {
    if (v.position >= static_cast<double>(length)) {
      if (!v.loop) {
        v.id = 0;
        return;
      }
      // Keeps the fraction past the end, so the loop stays in time: position 100.5 in a 100-frame
      // clip becomes 0.5.
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
    int64_t i0 = static_cast<int64_t>(v.position);
    // On the last frame a loop blends toward frame 0, while a one-shot holds its own sample and
    // never reads past the end.
    int64_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
    float t = static_cast<float>(v.position - static_cast<double>(i0));
    float left = s[i0 * ch] + (s[i1 * ch] - s[i0 * ch]) * t;
    float right = ch == 2 ? s[i0 * ch + 1] + (s[i1 * ch + 1] - s[i0 * ch + 1]) * t : left;

    toward(v.current.gainLeft, v.target.gainLeft);
    toward(v.current.gainRight, v.target.gainRight);
    if (v.fadeStep != 0.0f) {
      v.fade += v.fadeStep;
      if (v.fade >= 1.0f) {
        v.fade = 1.0f;
        v.fadeStep = 0.0f;
      } else if (v.fade <= 0.0f) {
        v.id = 0;  // faded out
        return;
      }
    }
    out[2 * i] += left * v.current.gainLeft * v.fade;
    out[2 * i + 1] += right * v.current.gainRight * v.fade;
    v.position += step;
  }
  v.current.pitch = v.target.pitch;
}

void AudioMixer::Render(float* out, int32_t frames) {
  uint32_t tail = _tail.load(std::memory_order_relaxed);
  uint32_t head = _head.load(std::memory_order_acquire);
  // Commands are applied before the suspend check below, otherwise a Resume would never be seen.
  for (; tail != head; ++tail) Apply(_queue[tail & (kQueueSize - 1)]);
  // Slots are handed back only after their commands were applied; sooner, Push could overwrite one
  // still being read.
  _tail.store(tail, std::memory_order_release);

  std::fill(out, out + 2 * static_cast<size_t>(std::max(0, frames)), 0.0f);
  if (_suspended || frames <= 0) return;
  for (Voice& v : _voices)
    if (v.id != 0) MixVoice(v, out, frames);

  // Peak limiter: the gain drops at once to what keeps this frame under the ceiling and
  // recovers smoothly, so a pile-up of sounds is quieter for a moment instead of clipped.
  const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(_sampleRate)));
  for (int32_t i = 0; i < frames; ++i) {
    float& l = out[2 * i];
    float& r = out[2 * i + 1];
    float peak = std::max(std::fabs(l), std::fabs(r));
    // A peak of 1.9 asks for a gain of 0.5.
    float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
    if (wanted < _limiterGain) _limiterGain = wanted;
    else _limiterGain += (1.0f - _limiterGain) * release;
    // The recovery step above can overshoot what this frame allows, so the smaller gain wins and
    // the ceiling holds.
    float g = std::min(_limiterGain, wanted);
    l *= g;
    r *= g;
  }
}

}  // namespace engine
