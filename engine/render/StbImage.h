// Thin wrappers over stb_image, stb_image_write and stb_truetype, compiled once in StbImage.cpp
// (the single-header libraries need one translation unit with their implementations).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::stb {

/// The widest and tallest picture decoded: 4096 x 4096 RGBA is 64 MB (a 1 MB PNG may claim
/// 16000 x 16000, a gigabyte).
inline constexpr int kMaxPictureSide = 4096;

/// Decodes a picture to RGBA, top row first. False (with `error` set) when the bytes are not a
/// picture or it is larger than kMaxPictureSide on a side; its size is read before any pixel.
bool DecodeImage(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                 std::string* error = nullptr);
/// Encodes RGBA pixels (top row first) as PNG bytes.
std::string EncodePng(int width, int height, const uint8_t* rgba);

}  // namespace engine::stb
