// Thin wrappers over stb_image, stb_image_write and stb_truetype, compiled once in StbImage.cpp
// (the single-header libraries need one translation unit with their implementations).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::stb {

/// Decodes a picture to RGBA, top row first. False when the bytes are not a picture.
bool DecodeImage(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba);
/// Encodes RGBA pixels (top row first) as PNG bytes.
std::string EncodePng(int width, int height, const uint8_t* rgba);

}  // namespace engine::stb
