/*
 * Compiles the stb libraries with their warnings silenced and converts between picture bytes in
 * memory and RGBA pixels.
 */
#include "engine/render/StbImage.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace engine::stb {

bool DecodeImage(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
  int channels = 0;
  // The final 4 forces four channels whatever the file holds; `channels` only receives the file's
  // own count.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) return false;
  // stb owns the returned buffer, so the pixels are copied before it is freed. The cast makes the
  // size product use size_t instead of int.
  rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

std::string EncodePng(int width, int height, const uint8_t* rgba) {
  std::string out;
  // The encoder hands its output to the callback, which appends it to `out`. Rows are tightly
  // packed, width * 4 bytes each. If encoding fails, the string stays empty.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size); },
      &out, width, height, 4, rgba, width * 4);
  return out;
}

}  // namespace engine::stb
