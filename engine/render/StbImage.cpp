/*
 * Compiles the stb image reader, image writer and font rasteriser into this one translation unit,
 * and wraps the first two as conversions between encoded bytes and RGBA pixels in memory. Decoding
 * checks the claimed size before the library allocates any pixels.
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

// On failure rgba keeps its old content, but width and height may already be overwritten.
bool DecodeImage(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba, std::string* error) {
  int channels = 0;
  // The size first: a small file can claim a picture of gigabytes.
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                             &height, &channels)) {
    if (error) *error = "not a picture this game reads";
    return false;
  }
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
    if (error)
      *error = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
               std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) + " allowed";
    return false;
  }
  // The final 4 forces RGBA output, so a grey or RGB picture also gives width * 4 bytes a row;
  // channels still receives the file's own count.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "the picture cannot be decoded";
    return false;
  }
  // The pixels belong to stb, so they are copied before being freed: 2 x 3 pixels take 24 bytes.
  rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

std::string EncodePng(int width, int height, const uint8_t* rgba) {
  std::string out;
  // Rows must be packed, as the stride is width * 4 bytes; out stays empty if encoding fails.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size); },
      &out, width, height, 4, rgba, width * 4);
  return out;
}

}  // namespace engine::stb
