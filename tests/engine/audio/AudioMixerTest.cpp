// The mixer as the audio thread sees it: voices, pitch, loops, fades, suspension, the limiter,
// and a command ring that refuses rather than blocks when full.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioCommand;
using engine::AudioMixer;
using engine::VoiceMix;

constexpr int kRate = 1000;  // one output frame a millisecond keeps the arithmetic readable

// A flat level makes the output easy to read: any frame divided by the level is the gain the mixer
// applied. The channel count keeps its default, and the tests count one sample as one frame.
AudioClip Constant(float level, int frames, int rate = kRate) {
  AudioClip c;
  c.name = "constant";
  c.sampleRate = rate;
  c.samples.assign(static_cast<size_t>(frames), level);
  return c;
}

// Commands wait in the ring until the next Render, so a test pushes first and then renders to see
// the effect. Both happen on the test's own thread, which keeps the frame counts exact.
class AudioMixerTest : public ::testing::Test {
 protected:
  // The command holds a pointer to the clip, not a copy, so the clip must outlive the rendering
  // that follows. A failed push ends only this helper, not the calling test.
  void Start(uint32_t voice, const AudioClip& clip, VoiceMix mix = {}, bool loop = false, float fade = 0.0f) {
    AudioCommand c;
    c.type = AudioCommand::Type::Start;
    c.voice = voice;
    c.clip = &clip;
    c.mix = mix;
    c.loop = loop;
    c.fadeSeconds = fade;
    ASSERT_TRUE(mixer.Push(c));
  }
  void Send(AudioCommand::Type type, uint32_t voice = 0, float fade = 0.0f) {
    AudioCommand c;
    c.type = type;
    c.voice = voice;
    c.fadeSeconds = fade;
    ASSERT_TRUE(mixer.Push(c));
  }
  /// `frames` frames of the left channel.
  std::vector<float> Left(int frames) {
    // Render fills interleaved pairs, two floats a frame, so frame i has its left value at 2 * i
    // and its right value just after.
    std::vector<float> stereo(2 * static_cast<size_t>(frames));
    mixer.Render(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
  }
  /// Frames until the left channel falls silent for good (or `frames` when it never does).
  static int SoundingFrames(const std::vector<float>& left) {
    // Searching from the end keeps a zero in the middle of a sound from being taken for its end.
    // If index 98 is the last one above the threshold, the answer is 99.
    for (int i = static_cast<int>(left.size()); i > 0; --i)
      if (std::fabs(left[i - 1]) > 1e-6f) return i;
    return 0;
  }

  AudioMixer mixer{kRate};
};

// The expected length is clip frames * output rate / clip rate / pitch: 100 frames at pitch 2 last
// 50, at pitch 0.5 they last 200, and a clip at twice the output rate lasts 50.
TEST_F(AudioMixerTest, AOneShotPlaysItsLengthOverPitchAndEnds) {
  struct Case {
    float pitch;
    int clipRate;
    int expectedFrames;
  } cases[] = {{1.0f, kRate, 100}, {2.0f, kRate, 50}, {0.5f, kRate, 200}, {1.0f, 2 * kRate, 50}};
  for (const Case& c : cases) {
    // A mixer of its own for each case lets voice number 1 be used again and keeps the count of
    // active voices free of earlier cases.
    AudioMixer fresh{kRate};
    AudioClip clip = Constant(0.5f, 100, c.clipRate);
    AudioCommand start;
    start.voice = 1;
    start.clip = &clip;
    start.mix.pitch = c.pitch;
    fresh.Push(start);
    std::vector<float> out(2 * 400);
    fresh.Render(out.data(), 400);
    std::vector<float> left(400);
    for (int i = 0; i < 400; ++i) left[i] = out[2 * i];
    EXPECT_EQ(SoundingFrames(left), c.expectedFrames) << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz";
    // The middle frame shows that changing the speed leaves the level alone. The 400 rendered
    // frames outlast the longest case, so the voice must be gone afterwards.
    EXPECT_FLOAT_EQ(left[c.expectedFrames / 2], 0.5f) << "pitch " << c.pitch;
    EXPECT_EQ(fresh.activeVoices(), 0);
  }
}

TEST_F(AudioMixerTest, ALoopGoesOnPastItsEndUntilStoppedAndThenRampsOut) {
  AudioClip clip = Constant(0.5f, 30);
  // 200 frames take the 30-frame clip through six full passes and 20 frames into the seventh, so a
  // gap at the seam would show up as a frame off 0.5.
  Start(1, clip, {}, true);
  std::vector<float> first = Left(200);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](float v) { return std::fabs(v - 0.5f) < 1e-6f; }));
  Send(AudioCommand::Type::Stop, 1, 0.1f);
  std::vector<float> tail = Left(200);
  EXPECT_LT(tail[1], 0.5f);
  EXPECT_NEAR(tail[50], 0.25f, 0.02f) << "half way through a 100 ms fade";
  // The 0.1 s fade is 100 frames long and its last frame is already at zero, which leaves 99 that
  // sound.
  EXPECT_EQ(SoundingFrames(tail), 99);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(AudioMixerTest, AFadeInRisesFromSilenceAndAGainChangeGlidesWithoutAJump) {
  AudioClip clip = Constant(1.0f, 1000);
  // The 0.2 s fade covers 200 frames, so frame 100 is half way to 0.8 and frame 250 lies past the
  // end of the ramp.
  Start(1, clip, {0.8f, 0.8f, 1.0f}, true, 0.2f);
  std::vector<float> in = Left(300);
  EXPECT_LT(in[0], 0.01f);
  EXPECT_NEAR(in[100], 0.4f, 0.01f);
  EXPECT_NEAR(in[250], 0.8f, 1e-5f);
  AudioCommand mix;
  mix.type = AudioCommand::Type::Mix;
  mix.voice = 1;
  mix.mix = {0.2f, 0.2f, 1.0f};
  mixer.Push(mix);
  std::vector<float> glide = Left(40);
  // The gain has 0.6 to fall, so steps of at most 0.1 need six or more frames. The last check
  // requires the glide to be over within 40.
  for (size_t i = 1; i < glide.size(); ++i) EXPECT_LE(std::fabs(glide[i] - glide[i - 1]), 0.1f) << "frame " << i;
  EXPECT_NEAR(glide.back(), 0.2f, 1e-5f);
}

TEST_F(AudioMixerTest, WhileSuspendedItIsSilentAndTheVoiceKeepsItsPlace) {
  AudioClip clip = Constant(0.5f, 100);
  Start(1, clip);
  Left(40);
  Send(AudioCommand::Type::Suspend);
  // 500 frames would use up the 60 that remain many times over, so a voice that moved on while
  // silent would have nothing left after the resume.
  std::vector<float> away = Left(500);
  EXPECT_EQ(SoundingFrames(away), 0);
  Send(AudioCommand::Type::Resume);
  EXPECT_EQ(SoundingFrames(Left(200)), 60) << "the 60 frames left when it was suspended";
}

TEST_F(AudioMixerTest, ThePeakLimiterKeepsAPileUpUnderTheCeiling) {
  AudioClip loud = Constant(0.9f, 2000);
  // Ten voices at 0.9 add up to 9.0 before limiting. The clip is twice as long as the render, so
  // the sum does not drop during the measurement.
  for (uint32_t v = 1; v <= 10; ++v) Start(v, loud);
  std::vector<float> stereo(2 * 1000);
  mixer.Render(stereo.data(), 1000);
  float peak = 0.0f;
  for (float s : stereo) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, AudioMixer::kCeiling + 1e-6f);
  EXPECT_GT(peak, 0.9f * AudioMixer::kCeiling) << "limited, not muted";
}

TEST_F(AudioMixerTest, PanGainsReachTheirOwnSidesAndMonoClipsFeedBoth) {
  AudioClip clip = Constant(0.5f, 100);
  Start(1, clip, {1.0f, 0.25f, 1.0f});
  std::vector<float> stereo(2 * 10);
  mixer.Render(stereo.data(), 10);
  // Indexes 10 and 11 are the two sides of frame 5. The right one is 0.5 * 0.25 = 0.125.
  EXPECT_FLOAT_EQ(stereo[10], 0.5f);
  EXPECT_FLOAT_EQ(stereo[11], 0.125f);
}

TEST_F(AudioMixerTest, AFullCommandRingRefusesInsteadOfWaiting) {
  AudioCommand c;
  c.type = AudioCommand::Type::Mix;
  int accepted = 0;
  // Nothing renders during this loop, so nothing empties the ring and the last ten pushes have to
  // be refused. The commands address no started voice; only their number matters.
  for (int i = 0; i < AudioMixer::kQueueSize + 10; ++i) accepted += mixer.Push(c) ? 1 : 0;
  EXPECT_EQ(accepted, AudioMixer::kQueueSize);
  Left(1);  // the audio thread catches up
  EXPECT_TRUE(mixer.Push(c));
}

TEST_F(AudioMixerTest, StartsBeyondTheVoiceTableAreNotHeardAndBreakNothing) {
  AudioClip clip = Constant(0.01f, 1000);
  // Every start is pushed before the first render, so the command ring must hold at least
  // kMaxVoices + 5 entries, or Start fails here before the voice table is tested at all.
  for (uint32_t v = 1; v <= AudioMixer::kMaxVoices + 5; ++v) Start(v, clip);
  Left(10);
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

}  // namespace
