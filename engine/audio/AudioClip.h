// AudioClip: decoded sound samples, and the cache that loads them from resources/ by path.
//
// A clip holds 32-bit float samples in [-1, 1], interleaved when it has two channels. Clips are
// immutable once loaded and live until the process ends (the cache never frees one), so a mixer
// on the audio thread may keep plain pointers to them. Loading is main thread only.
//
// Files are RIFF/WAVE with PCM samples of 8, 16, 24 or 32 bits, or 32-bit float, in one or two
// channels. A missing or damaged file is one warning line ("AudioClip.Load: ...") the first time
// it is asked for, and then an absent clip: the caller plays nothing.
#pragma once

#include "engine/core/ClassName.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  ENGINE_CLASS_NAME("Engine.AudioClip")
  std::string name;            ///< the resource path it was loaded by ("Audio/ButtonClick")
  int32_t sampleRate = 44100;  ///< [Limit: 1000 to 384000] [Units: frames/s]
  int32_t channels = 1;        ///< 1 or 2
  std::vector<float> samples;  ///< frames × channels, interleaved

  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  /// [Units: s] at pitch 1.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

  /// Decodes a WAV file's bytes; false with the reason in `error` when they are not one we read.
  static bool DecodeWav(std::string_view bytes, AudioClip& out, std::string* error);

  /// The clip at resources/<path>.wav (path without extension), loaded once and kept; null (and
  /// one warning the first time) when it is missing or damaged.
  static const AudioClip* Load(const std::string& path);
  /// The same for a file anywhere (tests, tools); cached under its file path.
  static const AudioClip* LoadFile(const std::string& filePath, const std::string& name);
};

}  // namespace engine
