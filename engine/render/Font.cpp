#include "engine/render/Font.h"

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/data/Resources.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>

namespace engine {

void Font::OnAfterLoad() {
  pixelSize = std::clamp(pixelSize, 8, 128);
  if (file.empty()) {
    Debug::LogError("Font: '" + resourcePath() + "' names no file");
    return;
  }
  if (!FileSystem::IsSafeRelativePath(file)) {
    Debug::LogError("Font: refused path '" + file + "'");
    return;
  }
  auto bytes = FileSystem::ReadFile(Resources::FilePath(file));
  if (!bytes || !Bake(*bytes)) Debug::LogError("Font: couldn't read '" + file + "'");
}

bool Font::Bake(const std::string& ttf) {
  stbtt_fontinfo info;
  const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
  if (ttf.size() < 12 || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return false;
  _ttf = ttf;
  const int first = 32, count = 256 - 32;
  const int atlasW = pixelSize <= 48 ? 1024 : 2048, atlasH = atlasW;
  std::vector<unsigned char> coverage(static_cast<size_t>(atlasW) * atlasH);
  std::vector<stbtt_packedchar> packed(count);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, coverage.data(), atlasW, atlasH, 0, 2, nullptr)) return false;
  stbtt_PackSetOversampling(&pc, 2, 2);
  stbtt_PackFontRange(&pc, reinterpret_cast<const unsigned char*>(_ttf.data()), 0, static_cast<float>(pixelSize), first,
                      count, packed.data());
  stbtt_PackEnd(&pc);

  _scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  _ascent = asc * _scale;
  _descent = desc * _scale;
  _lineGap = gap * _scale;

  // Atlas rows go bottom up in our textures; stb packs top down.
  auto tex = std::make_shared<Texture>();
  tex->Resize(atlasW, atlasH);
  auto& px = tex->mutablePixels();
  for (int y = 0; y < atlasH; ++y)
    for (int x = 0; x < atlasW; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(atlasH - 1 - y) * atlasW + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage[static_cast<size_t>(y) * atlasW + x];
    }
  tex->wrapMode = TextureWrapMode::Clamp;
  tex->set_name(name() + " Atlas");

  _glyphs.clear();
  for (int i = 0; i < count; ++i) {
    const stbtt_packedchar& c = packed[i];
    Glyph g;
    g.uv = {c.x0 / float(atlasW), 1.0f - c.y1 / float(atlasH), c.x1 / float(atlasW), 1.0f - c.y0 / float(atlasH)};
    g.offset = {c.xoff, -c.yoff2};
    g.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
    g.advance = c.xadvance;
    _glyphs[static_cast<uint32_t>(first + i)] = g;
  }
  _missing = _glyphs['?'];
  _atlas = tex;
  return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t cp) const {
  auto it = _glyphs.find(cp);
  return it == _glyphs.end() ? _missing : it->second;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
  if (_ttf.empty()) return 0.0f;
  stbtt_fontinfo info;
  const auto* data = reinterpret_cast<const unsigned char*>(_ttf.data());
  if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b)) * _scale;
}

float Font::MeasureLine(const std::string& s, float size) const {
  float w = 0;
  for (size_t i = 0; i < s.size();) w += GetGlyph(NextCodepoint(s, i)).advance;
  return w * size / static_cast<float>(pixelSize);
}

uint32_t Font::NextCodepoint(const std::string& s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= n; ++k) {
    if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += n + 1;
  return cp;
}

}  // namespace engine
