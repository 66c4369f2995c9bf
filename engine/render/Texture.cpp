#include "engine/render/Texture.h"

#include "engine/core/Debug.h"
#include "engine/render/StbImage.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height, Color fill) {
  Resize(width, height);
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) SetPixel(x, y, fill);
}

void Texture::Resize(int width, int height) {
  _width = std::max(0, width);
  _height = std::max(0, height);
  _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
  ++_version;
}

Color Texture::GetPixel(int x, int y) const {
  if (_width == 0 || _height == 0) return Color::clear();
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[0] = b(c.r);
  p[1] = b(c.g);
  p[2] = b(c.b);
  p[3] = b(c.a);
  ++_version;
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string why;
  if (!stb::DecodeImage(bytes, w, h, rgba, &why)) {
    Debug::LogError(LogPrefix(kShortName, "Decode") + why);
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->Resize(w, h);
  // Files store the top row first; we keep the bottom row first like GL.
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&t->_pixels[static_cast<size_t>(h - 1 - y) * row], &rgba[y * row], row);
  return t;
}

std::shared_ptr<Texture> Texture::whiteTexture() {
  static std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1, Color::white());
    t->set_name("White");
    // Every untextured material samples it: nearest, without mipmaps, is the cheapest fetch a
    // software rasteriser has, and one texel looks the same under any filter.
    t->filterMode = FilterMode::Point;
    return t;
  }();
  return white;
}

}  // namespace engine
