/*
 * Two receivers for the same set of calls: one writes them into in-memory records that can be
 * queried afterwards, the other packs each into an AudioCommand for the mixer's ring. The recorder
 * trims its lists of starts and stops and its mixes as it goes, while the counts per clip keep
 * running. The command side does not retry: a refused command is gone.
 */
#include "engine/audio/AudioSink.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace engine {

void SilentAudioSink::Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop,
                            float fadeIn) {
  ++_counts[clip.name];
  // Trimming waits for 8192 entries and then drops the oldest 4096 at once, so the cost of erasing
  // at the front is paid once in thousands of starts.
  if (played.size() >= 2 * kRecent) played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(kRecent));
  played.push_back({voice, clip.name, group, mix, loop, fadeIn});
  mixes[voice] = mix;
  // Voice numbers only grow: the first entries are the oldest voices.
  while (mixes.size() > 2 * kRecent) mixes.erase(mixes.begin());
}

void SilentAudioSink::Stop(uint32_t voice, float) {
  if (stopped.size() >= 2 * kRecent) stopped.erase(stopped.begin(), stopped.begin() + static_cast<std::ptrdiff_t>(kRecent));
  stopped.push_back(voice);
}

bool SilentAudioSink::Rumble(float strength, int32_t milliseconds) {
  if (!hasHaptics) return false;
  pulses.push_back({strength, milliseconds});
  return true;
}

int SilentAudioSink::Count(std::string_view clip) const {
  auto it = _counts.find(clip);
  return it == _counts.end() ? 0 : it->second;
}

VoiceMix SilentAudioSink::LastMix(uint32_t voice) const {
  auto it = mixes.find(voice);
  // A voice never started, or already trimmed, reads as all zeros, pitch included, unlike a
  // default VoiceMix, whose gains and pitch are 1.
  return it == mixes.end() ? VoiceMix{0.0f, 0.0f, 0.0f} : it->second;
}

void SilentAudioSink::Clear() {
  played.clear();
  _counts.clear();
  stopped.clear();
  mixes.clear();
  pulses.clear();
}

void MixerAudioSink::Push(const AudioCommand& command) {
  if (_mixer.Push(command)) {
    // One accepted command re-arms the warning, so each spell of a full ring logs a single line
    // instead of one per dropped command.
    _warnedFull = false;
    return;
  }
  if (_warnedFull) return;
  _warnedFull = true;
  Debug::LogWarning(engine::LogPrefix(AudioMixer::kShortName, "Push") + "the audio thread is behind; sound changes are dropped until it catches up.");
}

void MixerAudioSink::Start(uint32_t voice, const AudioClip& clip, AudioGroup, const VoiceMix& mix, bool loop, float fadeIn) {
  AudioCommand c;
  c.type = AudioCommand::Type::Start;
  c.voice = voice;
  // Only the clip's address enters the ring, so the clip must stay alive for as long as the audio
  // thread may read it.
  c.clip = &clip;
  c.mix = mix;
  c.loop = loop;
  c.fadeSeconds = fadeIn;
  Push(c);
}

void MixerAudioSink::Mix(uint32_t voice, const VoiceMix& mix) {
  AudioCommand c;
  c.type = AudioCommand::Type::Mix;
  c.voice = voice;
  c.mix = mix;
  Push(c);
}

void MixerAudioSink::Stop(uint32_t voice, float fadeOut) {
  AudioCommand c;
  c.type = AudioCommand::Type::Stop;
  c.voice = voice;
  c.fadeSeconds = fadeOut;
  Push(c);
}

void MixerAudioSink::SetSuspended(bool suspended) {
  AudioCommand c;
  c.type = suspended ? AudioCommand::Type::Suspend : AudioCommand::Type::Resume;
  Push(c);
}

}  // namespace engine
