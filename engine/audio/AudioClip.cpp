/*
 * Decodes RIFF/WAVE bytes into interleaved float samples and keeps each result for the life of the
 * process. Load and LoadFile differ only in the key and file path they hand to LoadCached, which
 * reads the file and passes its bytes to DecodeWav. Failures are stored as null entries, so a bad
 * file is read and warned about once per key.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

#include <cstring>
#include <map>
#include <memory>

namespace engine {

namespace {

// Assembles little-endian bytes one by one, so the pointer needs no alignment: 44 AC 00 00 (hex)
// gives 44100.
uint32_t U32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t U16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

/// Every clip asked for, loaded or not (null), by the key it was asked by.
std::map<std::string, std::unique_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::unique_ptr<AudioClip>> cache;
  return cache;
}

// The cache owns the clip and callers get a plain pointer. The name given on the first request for
// a key sticks; later ones are ignored.
const AudioClip* LoadCached(const std::string& key, const std::string& filePath, const std::string& name) {
  auto& cache = Cache();
  // A hit may hold null, which means an earlier attempt failed.
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  std::string why;
  std::optional<std::string> bytes = FileSystem::ReadFile(filePath, FileSystem::kSoundFile, &why);
  if (!bytes) {
    Debug::LogWarning(engine::LogPrefix(AudioClip::kShortName, "Load") + "no sound " + name + " (" + filePath +
                      (why == FileSystem::kMissing ? "" : ": " + why) + "), playing nothing for it.");
  } else {
    clip = std::make_unique<AudioClip>();
    std::string error;
    if (!AudioClip::DecodeWav(*bytes, *clip, &error)) {
      Debug::LogWarning(engine::LogPrefix(AudioClip::kShortName, "Load") + filePath + " is not a WAV file we can play (" + error +
                        "), playing nothing for " + name + ".");
      clip.reset();
    } else {
      clip->name = name;
    }
  }
  return (cache[key] = std::move(clip)).get();
}

}  // namespace

bool AudioClip::DecodeWav(std::string_view bytes, AudioClip& out, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "no RIFF/WAVE header");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  std::string_view data;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const char* chunk = bytes.data() + at;
    uint32_t size = U32(chunk + 4);
    size_t body = at + 8;
    size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return Fail(error, "format chunk cut short");
      // Offsets count from the chunk header, so the body starts at 8 and the bit depth at 22 ends
      // the 16 body bytes required above.
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      if (format == 0xFFFE && size >= 26 && available >= 26) format = U16(chunk + 32);  // extensible: the sub-format
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A writer that never came back to fill in the size leaves it too large: take what is there.
      data = bytes.substr(body, std::min<size_t>(size, available));
      // When the data comes before the format, the walk goes on to look for the format chunk.
      if (haveFormat) break;
    }
    if (size > available) break;
    // Chunks are padded to an even length: a body of 5 bytes takes up 6.
    at = body + size + (size & 1u);
  }
  if (!haveFormat) return Fail(error, "no format chunk");
  // Null means no data chunk was found; an empty one has a non-null pointer and fails below with
  // "no samples".
  if (data.data() == nullptr) return Fail(error, "no data chunk");
  if (channels != 1 && channels != 2) return Fail(error, std::to_string(channels) + " channels");
  if (rate < 1000 || rate > 384000) return Fail(error, "sample rate " + std::to_string(rate));
  bool isFloat = format == 3;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32))
    return Fail(error, "sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits");
  size_t width = bits / 8u;
  // Drops an incomplete last frame: 11 bytes of 16-bit stereo hold 5 whole samples, of which 4 are
  // kept.
  size_t count = data.size() / width / channels * channels;
  if (count == 0) return Fail(error, "no samples");
  // `out` is written only from here on, after the last check that can fail, so a failed decode
  // leaves it untouched.
  out.sampleRate = static_cast<int32_t>(rate);
  out.channels = channels;
  out.samples.resize(count);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  for (size_t i = 0; i < count; ++i, p += width) {
    float v = 0.0f;
    switch (bits) {
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
      case 8: v = (static_cast<int>(p[0]) - 128) / 128.0f; break;
      case 16: v = static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0f; break;
      // The three bytes fill the top of a 32-bit integer, and shifting back by 8 extends the sign:
      // FF FF FF gives -1, not 16777215.
      case 24: v = static_cast<float>(static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8) / 8388608.0f; break;
      case 32:
        if (isFloat) {
          std::memcpy(&v, p, 4);
          // Must come before the clamp, where std::min(1.0f, NaN) would yield 1.0, a full-scale
          // sample.
          if (!(v == v)) v = 0.0f;  // NaN in a damaged file is silence, not poison for the mix
          v = std::max(-1.0f, std::min(1.0f, v));
        } else {
          v = static_cast<float>(static_cast<int32_t>(U32(reinterpret_cast<const char*>(p))) / 2147483648.0);
        }
        break;
      default: break;
    }
    out.samples[i] = v;
  }
  return true;
}

const AudioClip* AudioClip::Load(const std::string& path) {
  return LoadCached(path, Application::resourcesPath() + "/" + path + ".wav", path);
}

const AudioClip* AudioClip::LoadFile(const std::string& filePath, const std::string& name) {
  // The prefix keeps file paths apart from the resource paths that Load uses as keys.
  return LoadCached("file:" + filePath, filePath, name);
}

}  // namespace engine
