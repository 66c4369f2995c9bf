// Decoding WAV files, and what a missing or damaged clip does: one warning, then silence.
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using engine::AudioClip;
using namespace engine::testing;

// Each case encodes the same two levels, 0.5 and -0.25, in another format. 8-bit samples are
// unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5 and 96 gives -0.25. In 16 bits, 16384
// / 32768 = 0.5. In 24 bits the little-endian bytes 00 00 E0 make 0xE00000, which is negative and
// comes to -0.25.
TEST(AudioClipTest, SampleFormatsDecodeToTheSameLevels) {
  std::string f32;
  for (float v : {0.5f, -0.25f}) {
    uint32_t bits;
    // Copies the bit pattern of the float, not its value, since Put32 takes an integer to write
    // byte by byte.
    std::memcpy(&bits, &v, 4);
    Put32(f32, bits);
  }
  // The byte strings with zeros in them are given an explicit length, as a plain literal would end
  // at its first zero byte.
  struct Case {
    const char* name;
    WavFormat wav;
    std::string data;
    std::vector<float> expected;
  } cases[] = {
      {"8-bit", {1, 1, 8000, 8}, std::string{static_cast<char>(192), static_cast<char>(96)}, {0.5f, -0.25f}},
      {"16-bit", {1, 1, 22050, 16}, Pcm16({16384, -8192}), {0.5f, -0.25f}},
      {"24-bit", {1, 1, 48000, 24}, std::string("\x00\x00\x40\x00\x00\xE0", 6), {0.5f, -0.25f}},
      {"32-bit int", {1, 1, 44100, 32}, std::string("\x00\x00\x00\x40\x00\x00\x00\xE0", 8), {0.5f, -0.25f}},
      {"32-bit float", {3, 1, 44100, 32}, f32, {0.5f, -0.25f}},
      {"extensible 16-bit", {0xFFFE, 1, 44100, 16, 1}, Pcm16({16384, -8192}), {0.5f, -0.25f}},
      {"stereo keeps its frames interleaved", {1, 2, 44100, 16}, Pcm16({16384, -8192}), {0.5f, -0.25f}},
      // A writer that never came back to fill in the size: what is there is played.
      {"data size left too large", {1, 1, 22050, 16}, Pcm16({16384, -8192}), {0.5f, -0.25f}},
  };
  for (const Case& c : cases) {
    // The oversized length is chosen by the case's name, so the two spellings must stay equal.
    // With -1 MakeWav writes the true size; otherwise the header promises far more than the four
    // bytes that follow.
    int64_t stated = std::string(c.name) == "data size left too large" ? 0x7FFFFFF0 : -1;
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(AudioClip::DecodeWav(MakeWav(c.wav, c.data, stated), clip, &error)) << c.name << ": " << error;
    EXPECT_EQ(clip.channels, c.wav.channels) << c.name;
    EXPECT_EQ(clip.sampleRate, static_cast<int32_t>(c.wav.rate)) << c.name;
    // The count is of single values, not frames: the stereo case has one frame and still expects
    // two samples.
    ASSERT_EQ(clip.samples.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip.samples[i], c.expected[i], 1e-3f) << c.name << " #" << i;
  }
}

TEST(AudioClipTest, DamagedFilesAreRefusedWithTheReason) {
  std::string good = Pcm16({1, 2, 3, 4});
  // The cuts below depend on this layout: 24 bytes up to the end of the LIST chunk, 8 bytes of
  // format chunk header, then 16 bytes of format fields ending at 48. Cutting at 40 leaves half
  // the fields, and cutting at 48 drops the data chunk whole.
  std::string wav = MakeWav({}, good);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "no RIFF/WAVE header"},
      {"another format", "OggS" + std::string(40, '\0'), "no RIFF/WAVE header"},
      {"cut inside the format chunk", wav.substr(0, 40), "format chunk cut short"},
      {"no data chunk", wav.substr(0, 48), "no data chunk"},
      {"three channels", MakeWav({1, 3, 22050, 16}, good), "3 channels"},
      {"absurd sample rate", MakeWav({1, 1, 10, 16}, good), "sample rate 10"},
      {"compressed", MakeWav({2, 1, 22050, 4}, good), "sample format 2 with 4 bits"},
      {"no samples", MakeWav({}, ""), "no samples"},
  };
  for (const Case& c : cases) {
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(AudioClip::DecodeWav(c.bytes, clip, &error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
}

TEST(AudioClipTest, AMissingOrDamagedClipWarnsOnceAndPlaysNothing) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "audio-clip-test";
  fs::create_directories(dir);
  fs::path damaged = dir / "Damaged.wav";
  {
    // After the twelve header bytes only four are left, too few for a chunk's name and size, so
    // the header is accepted and the search for a format chunk fails. The file is closed before
    // loading so that the bytes have left the stdio buffer.
    FILE* f = std::fopen(damaged.c_str(), "wb");
    std::fputs("RIFF....WAVEjunk", f);
    std::fclose(f);
  }
  engine::ScopedLogCapture log;
  EXPECT_EQ(AudioClip::LoadFile((dir / "Nowhere.wav").string(), "Audio/Nowhere"), nullptr);
  EXPECT_EQ(AudioClip::LoadFile(damaged.string(), "Audio/Damaged"), nullptr);
  EXPECT_EQ(AudioClip::LoadFile(damaged.string(), "Audio/Damaged"), nullptr);
  // Three loads give two warnings, because the second load of the damaged file adds none. The
  // assertion also guards the indexing below.
  ASSERT_EQ(log->lines.size(), 2u) << log->Dump();
  EXPECT_EQ(log->lines[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log->lines[0].text, "AudioClip.Load: no sound Audio/Nowhere (" + (dir / "Nowhere.wav").string() +
                                    "), playing nothing for it.");
  EXPECT_EQ(log->lines[1].text, "AudioClip.Load: " + damaged.string() +
                                    " is not a WAV file we can play (no format chunk), playing nothing for Audio/Damaged.");
}

TEST(AudioClipTest, EveryShippedSoundLoads) {
  // The sounds tools/make_sounds.py writes; a name changed on one side only shows here.
  for (const char* name : {"ButtonClick", "ButtonThud", "CoinPayout", "Purchase", "UnlockFinished", "WindowOpen",
                           "WindowClose", "KitchenSizzle", "FireAlarm", "CustomerChatter", "DriveInEngine", "CarHorn",
                           "PlaygroundChildren"}) {
    const AudioClip* clip = AudioClip::Load(std::string("Audio/") + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.02) << name;
    float peak = 0.0f;
    for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
    // The small margin leaves room for rounding when samples are stored and decoded. It is the
    // absolute value that is measured, so a negative peak counts too.
    EXPECT_LE(peak, 0.5f + 1e-3f) << name << ": effects peak at 0.5, the ambience under them";
  }
}

}  // namespace
