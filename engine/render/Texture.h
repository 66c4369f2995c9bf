// Texture: an RGBA picture (8 bits a channel, rows from the bottom up as GL expects) and how
// it is sampled. Loaded from PNG files through the picture loader (Resources::Load<Texture>)
// or made in code. The renderer keeps a GPU copy and refreshes it when `version()` changes.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height, Color fill = Color::white());

  int width() const { return _width; }
  int height() const { return _height; }
  /// width * height * 4 bytes, bottom row first.
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  std::vector<uint8_t>& mutablePixels() { ++_version; return _pixels; }
  void Resize(int width, int height);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  uint32_t version() const { return _version; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  /// Decodes PNG (or any format stb_image reads) bytes; nullptr when they are not a picture.
  static std::shared_ptr<Texture> Decode(const std::string& bytes);
  /// A 1x1 white texture, the stand-in for "no texture".
  static std::shared_ptr<Texture> whiteTexture();

  ENGINE_CLASS_NAME("Engine.Texture")

 private:
  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
  uint32_t _version = 1;
};

}  // namespace engine
