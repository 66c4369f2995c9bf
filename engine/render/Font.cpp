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

namespace {

uint32_t U16(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t U32(const std::string& b, size_t at) { return (U16(b, at) << 16) | U16(b, at + 2); }

struct TableSpan {
  uint64_t offset = 0, length = 0;
  bool found = false;
};

}  // namespace

std::string Font::CheckTrueType(const std::string& ttf) {
  // stb_truetype trusts every offset in the file (it is not even told the file's size), so a
  // damaged font makes it read far outside the bytes. What it reads is checked here first: the
  // font's own offset (stb's lookup), the table directory, every table within the file, the
  // tables stb requires (stb's own InitFont check) and the parts of them it indexes by.
  const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
  if (ttf.size() < 16) return "too short for a font (" + std::to_string(ttf.size()) + " bytes)";
  if (stbtt_GetNumberOfFonts(data) < 1) return "not a TrueType or OpenType font";
  const int start = stbtt_GetFontOffsetForIndex(data, 0);
  if (start < 0 || static_cast<uint64_t>(start) + 12 > ttf.size()) return "the font's offset lies outside the file";
  const size_t fontStart = static_cast<size_t>(start);
  const uint32_t tableCount = U16(ttf, fontStart + 4);
  if (fontStart + 12 + 16ull * tableCount > ttf.size()) return "the table directory is cut short";
  auto table = [&](const char* tag) {
    TableSpan t;
    for (uint32_t i = 0; i < tableCount; ++i) {
      size_t entry = fontStart + 12 + 16 * static_cast<size_t>(i);
      if (std::memcmp(ttf.data() + entry, tag, 4) != 0) continue;
      t = {U32(ttf, entry + 8), U32(ttf, entry + 12), true};
      break;
    }
    return t;
  };
  for (uint32_t i = 0; i < tableCount; ++i) {
    size_t entry = fontStart + 12 + 16 * static_cast<size_t>(i);
    uint64_t end = static_cast<uint64_t>(U32(ttf, entry + 8)) + U32(ttf, entry + 12);
    if (end > ttf.size())
      return "table '" + ttf.substr(entry, 4) + "' ends at byte " + std::to_string(end) + " of " +
             std::to_string(ttf.size()) + " (the file is cut short)";
  }
  const TableSpan cmap = table("cmap"), head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"),
                  loca = table("loca"), glyf = table("glyf"), maxp = table("maxp");
  if (!cmap.found || !head.found || !hhea.found || !hmtx.found) return "a required table (cmap, head, hhea, hmtx) is missing";
  if (!glyf.found || !loca.found) return "only TrueType outlines (glyf and loca tables) are supported";
  if (head.length < 54 || hhea.length < 36 || cmap.length < 4 || (maxp.found && maxp.length < 6))
    return "a table is too short for its header";
  const uint32_t glyphs = maxp.found ? U16(ttf, maxp.offset + 4) : 0xffff;
  const uint32_t metrics = U16(ttf, hhea.offset + 34);
  if (hmtx.length < 4ull * metrics) return "the horizontal metrics are cut short";
  const bool longOffsets = U16(ttf, head.offset + 50) != 0;
  const uint64_t locaEntries = static_cast<uint64_t>(glyphs) + 1;
  if (loca.length < locaEntries * (longOffsets ? 4 : 2)) return "the glyph index (loca) is cut short";
  for (uint64_t g = 0; g < locaEntries; ++g) {
    uint64_t at = longOffsets ? U32(ttf, loca.offset + 4 * g) : 2ull * U16(ttf, loca.offset + 2 * g);
    if (at > glyf.length) return "glyph " + std::to_string(g) + " lies outside the glyph table";
  }
  const uint32_t encodings = U16(ttf, cmap.offset + 2);
  if (cmap.length < 4 + 8ull * encodings) return "the character map's encoding list is cut short";
  for (uint32_t i = 0; i < encodings; ++i)
    if (U32(ttf, cmap.offset + 4 + 8 * i + 4) + 8ull > cmap.length) return "a character map lies outside its table";
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, data, start)) return "stb_truetype refuses the font's tables";
  return {};
}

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
  if (!bytes) {
    Debug::LogError("Font: couldn't read '" + file + "'");
    return;
  }
  // Text in this font is then not drawn (nor measured by glyphs), and the game goes on.
  if (std::string why = CheckTrueType(*bytes); !why.empty())
    Debug::LogError("Font: '" + file + "' is not a usable font: " + why + "; text in '" + resourcePath() + "' is not drawn");
  else if (!Bake(*bytes))
    Debug::LogError("Font: couldn't bake '" + file + "'; text in '" + resourcePath() + "' is not drawn");
}

bool Font::Bake(const std::string& ttf) {
  if (!CheckTrueType(ttf).empty()) return false;
  stbtt_fontinfo info;
  const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
  if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return false;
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
