// The WAV decoder: any bytes in a sound file decode to samples within [-1, 1] or are refused
// with a reason, never a crash or a read past the end.
#include "FuzzSupport.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AudioClip clip;
  std::string error;
  if (!engine::AudioClip::DecodeWav(std::string_view(reinterpret_cast<const char*>(data), size), clip, &error)) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  if (clip.channels < 1 || clip.channels > 2 || clip.samples.empty() || clip.samples.size() % clip.channels != 0)
    std::abort();
  for (float s : clip.samples)
    if (!(s >= -1.0f && s <= 1.0f)) std::abort();
  return 0;
}
