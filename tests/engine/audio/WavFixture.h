// Builds WAV files in memory for the audio tests: a header and chunks, with any field wrong.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::testing {

struct WavFormat {
  uint16_t format = 1;  ///< 1 PCM, 3 float, 0xFFFE extensible
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint16_t subFormat = 1;  ///< extensible only
};

inline void Put16(std::string& s, uint16_t v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8); }
inline void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

/// A WAV file of `wav` around the raw sample bytes `data`; `dataSize` overrides the data chunk's
/// stated size (a writer that never filled it in).
inline std::string MakeWav(const WavFormat& wav, const std::string& data, int64_t dataSize = -1) {
  std::string fmt;
  Put16(fmt, wav.format);
  Put16(fmt, wav.channels);
  Put32(fmt, wav.rate);
  Put32(fmt, wav.rate * wav.channels * wav.bits / 8);
  Put16(fmt, static_cast<uint16_t>(wav.channels * wav.bits / 8));
  Put16(fmt, wav.bits);
  if (wav.format == 0xFFFE) {
    Put16(fmt, 22);
    Put16(fmt, wav.bits);
    Put32(fmt, 3);
    Put16(fmt, wav.subFormat);
    fmt += std::string(14, '\0');
  }
  std::string body = "WAVE";
  body += "LIST";
  Put32(body, 4);
  body += "INFO";  // a chunk we skip
  body += "fmt ";
  Put32(body, static_cast<uint32_t>(fmt.size()));
  body += fmt;
  body += "data";
  Put32(body, dataSize >= 0 ? static_cast<uint32_t>(dataSize) : static_cast<uint32_t>(data.size()));
  body += data;
  std::string out = "RIFF";
  Put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

/// 16-bit samples as bytes.
inline std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string s;
  for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
  return s;
}

}  // namespace engine::testing
