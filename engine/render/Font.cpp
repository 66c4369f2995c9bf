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
#include <cmath>
#include <cstring>
#include <functional>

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
  // stb_truetype trusts every offset and count in the file (it is not even told the file's
  // size), so a damaged font makes it read far outside the bytes, recurse without end or write
  // past what it allocated. What it reads is checked here first: the font's own offset (stb's
  // lookup), the table directory, every table within the file, the tables stb requires (stb's
  // own InitFont check), the metrics and glyph index, the character map stb picks, the kerning
  // pairs, and every glyph outline the way stb walks it.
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
                  loca = table("loca"), glyf = table("glyf"), maxp = table("maxp"), kern = table("kern");
  if (!cmap.found || !head.found || !hhea.found || !hmtx.found) return "a required table (cmap, head, hhea, hmtx) is missing";
  if (!glyf.found || !loca.found) return "only TrueType outlines (glyf and loca tables) are supported";
  if (head.length < 54 || hhea.length < 36 || cmap.length < 4 || (maxp.found && maxp.length < 6))
    return "a table is too short for its header";
  const uint32_t glyphs = maxp.found ? U16(ttf, maxp.offset + 4) : 0xffff;
  const uint32_t metrics = U16(ttf, hhea.offset + 34);
  if (metrics == 0) return "the horizontal metrics are empty";
  const uint64_t metricBytes = 4ull * metrics + (glyphs > metrics ? 2ull * (glyphs - metrics) : 0);
  if (hmtx.length < metricBytes) return "the horizontal metrics are cut short";
  if (static_cast<int16_t>(U16(ttf, hhea.offset + 4)) - static_cast<int16_t>(U16(ttf, hhea.offset + 6)) <= 0)
    return "the font's ascent is not above its descent";
  const uint32_t locaFormat = U16(ttf, head.offset + 50);
  if (locaFormat > 1) return "the glyph index (loca) has an unknown format";
  const bool longOffsets = locaFormat == 1;
  const uint64_t locaEntries = static_cast<uint64_t>(glyphs) + 1;
  if (loca.length < locaEntries * (longOffsets ? 4 : 2)) return "the glyph index (loca) is cut short";
  auto glyphAt = [&](uint64_t g) {
    return longOffsets ? static_cast<uint64_t>(U32(ttf, loca.offset + 4 * g)) : 2ull * U16(ttf, loca.offset + 2 * g);
  };
  for (uint64_t g = 0; g < locaEntries; ++g) {
    if (glyphAt(g) > glyf.length) return "glyph " + std::to_string(g) + " lies outside the glyph table";
    if (g > 0 && glyphAt(g) < glyphAt(g - 1)) return "glyph " + std::to_string(g - 1) + " ends before it starts";
  }

  if (std::string why = CheckCharacterMap(ttf, cmap.offset, cmap.length, glyphs); !why.empty()) return why;
  if (kern.found) {
    // stb reads the first subtable's pairs when it is horizontal and of format 0.
    if (kern.length < 4) return "the kerning table is cut short";
    if (U16(ttf, kern.offset + 2) >= 1) {
      if (kern.length < 18) return "the kerning table is cut short";
      if (U16(ttf, kern.offset + 8) == 1 && kern.length < 18 + 6ull * U16(ttf, kern.offset + 10))
        return "the kerning pairs are cut short";
    }
  }
  if (std::string why = CheckGlyphOutlines(ttf, glyf.offset, glyphs, glyphAt); !why.empty()) return why;

  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, data, start)) return "stb_truetype refuses the font's tables";
  return {};
}

std::string Font::CheckCharacterMap(const std::string& ttf, uint64_t cmapAt, uint64_t cmapLength, uint32_t glyphs) {
  const uint32_t encodings = U16(ttf, cmapAt + 2);
  if (cmapLength < 4 + 8ull * encodings) return "the character map's encoding list is cut short";
  // stb uses the last Unicode map of the list (Microsoft Unicode BMP or full, or any Unicode one).
  uint64_t mapAt = 0;
  for (uint32_t i = 0; i < encodings; ++i) {
    const uint64_t record = cmapAt + 4 + 8ull * i;
    const uint32_t platform = U16(ttf, record), encoding = U16(ttf, record + 2);
    const uint64_t offset = U32(ttf, record + 4);
    if (offset + 8 > cmapLength) return "a character map lies outside its table";
    if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) mapAt = cmapAt + offset;
  }
  if (mapAt == 0) return "the font has no Unicode character map";
  const uint64_t available = cmapAt + cmapLength - mapAt;
  const uint32_t format = U16(ttf, mapAt);
  // Every code point must lead to a glyph the font has: stb reads the metrics of any index the
  // map gives, past the end of the metrics table for one beyond the glyph count.
  const std::string beyond = "the character map names a glyph the font does not have";
  switch (format) {
    case 0: {
      const uint64_t bytes = U16(ttf, mapAt + 2);
      if (bytes > available) return "the character map is cut short";
      for (uint64_t at = 6; at < bytes; ++at)
        if (static_cast<uint8_t>(ttf[mapAt + at]) >= glyphs) return beyond;
      return {};
    }
    case 6: {
      const uint64_t count = U16(ttf, mapAt + 8);
      if (10 + 2 * count > available) return "the character map is cut short";
      for (uint64_t i = 0; i < count; ++i)
        if (U16(ttf, mapAt + 10 + 2 * i) >= glyphs) return beyond;
      return {};
    }
    case 4: {
      if (available < 16) return "the character map is cut short";
      const uint32_t segments = U16(ttf, mapAt + 6) / 2;
      if (segments == 0 || (U16(ttf, mapAt + 6) & 1u)) return "the character map's segment count is damaged";
      if (16 + 8ull * segments > available) return "the character map is cut short";
      // stb's binary search steps by the stored search fields: they must be the ones the
      // segment count gives, or it reads outside the segment arrays.
      uint32_t power = 1, log = 0;
      while (power * 2 <= segments) {
        power *= 2;
        ++log;
      }
      if (U16(ttf, mapAt + 8) != 2 * power || U16(ttf, mapAt + 10) != log || U16(ttf, mapAt + 12) != 2 * segments - 2 * power)
        return "the character map's search fields do not match its segments";
      const uint64_t ends = mapAt + 14, starts = ends + 2ull * segments + 2, deltas = starts + 2ull * segments,
                     ranges = deltas + 2ull * segments;
      // Segments in order and apart (stb's search needs them sorted; it also bounds the work
      // here to one look per code point).
      int64_t previousLast = -1;
      for (uint64_t i = 0; i < segments; ++i) {
        const uint32_t first = U16(ttf, starts + 2 * i), last = U16(ttf, ends + 2 * i);
        if (static_cast<int64_t>(last) <= previousLast) return "the character map's segments are out of order";
        if (first <= last && static_cast<int64_t>(first) <= previousLast) return "the character map's segments overlap";
        previousLast = last;
        if (first > last) continue;  // never matches
        const uint32_t delta = U16(ttf, deltas + 2 * i), range = U16(ttf, ranges + 2 * i);
        for (uint32_t c = first; c <= last; ++c) {
          uint32_t glyph;
          if (range == 0) {
            glyph = (c + delta) & 0xffffu;
          } else {
            const uint64_t at = ranges + 2 * i + range + 2ull * (c - first);
            if (at + 2 > cmapAt + cmapLength) return "the character map's glyph list lies outside its table";
            glyph = U16(ttf, at);
          }
          if (glyph >= glyphs) return beyond;
        }
      }
      return {};
    }
    case 12:
    case 13: {
      if (available < 16) return "the character map is cut short";
      const uint64_t groups = U32(ttf, mapAt + 12);
      if (16 + 12 * groups > available) return "the character map is cut short";
      for (uint64_t i = 0; i < groups; ++i) {
        const uint64_t first = U32(ttf, mapAt + 16 + 12 * i), last = U32(ttf, mapAt + 20 + 12 * i),
                       glyph = U32(ttf, mapAt + 24 + 12 * i);
        if (first > last) continue;
        if ((format == 12 ? glyph + (last - first) : glyph) >= glyphs) return beyond;
      }
      return {};
    }
    default: return "the character map's format " + std::to_string(format) + " is not supported";
  }
}

namespace {

/// What stb makes of one glyph: its points' extent and how many vertices it gives, once its
/// components (if any) are in.
struct GlyphOutline {
  struct Component {
    uint32_t glyph;
    float mtx[6];  ///< as stb builds it: 2x2 matrix, then offset
  };
  std::vector<Component> components;  ///< a composite glyph's parts
  bool composite = false;
  bool hasPoints = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  uint64_t vertices = 0;
};

}  // namespace

std::string Font::CheckGlyphOutlines(const std::string& ttf, uint64_t glyfAt, uint32_t glyphs,
                                     const std::function<uint64_t(uint64_t)>& glyphAt) {
  // At most this many vertices in one glyph, its components' included (a real glyph has a few
  // hundred; a composite of composites can multiply them without limit), and components nest
  // at most this deep (stb recurses once per level).
  constexpr uint64_t kMaxVertices = 1u << 15;
  constexpr int kMaxComponentDepth = 16;
  std::vector<GlyphOutline> outlines(glyphs);
  auto name = [](uint64_t g) { return "glyph " + std::to_string(g); };
  for (uint32_t g = 0; g < glyphs; ++g) {
    const uint64_t from = glyfAt + glyphAt(g), length = glyphAt(g + 1) - glyphAt(g);
    if (length == 0) continue;  // empty
    if (length < 10) return name(g) + " is cut short";
    auto s16 = [&](uint64_t at) { return static_cast<int16_t>(U16(ttf, from + at)); };
    // The box sizes the glyph's bitmap: an inverted one gives a negative size to the packer.
    if (s16(2) > s16(6) || s16(4) > s16(8)) return name(g) + "'s box is inverted";
    GlyphOutline& o = outlines[g];
    const int contours = s16(0);
    if (contours > 0) {
      if (12 + 2ull * contours > length) return name(g) + " is cut short";
      uint32_t previousEnd = 0;
      for (int c = 0; c < contours; ++c) {
        const uint32_t end = U16(ttf, from + 10 + 2ull * c);
        if (c > 0 && end <= previousEnd) return name(g) + "'s contours overlap";
        previousEnd = end;
      }
      const uint64_t points = 1ull + previousEnd;
      uint64_t at = 12 + 2ull * contours + U16(ttf, from + 10 + 2ull * contours);
      if (at > length) return name(g) + " is cut short";
      std::vector<uint8_t> flags(points);
      uint8_t flag = 0, repeat = 0;
      for (uint64_t i = 0; i < points; ++i) {
        if (repeat == 0) {
          if (at + 1 > length) return name(g) + " is cut short";
          flag = static_cast<uint8_t>(ttf[from + at++]);
          if (flag & 8) {
            if (at + 1 > length) return name(g) + " is cut short";
            repeat = static_cast<uint8_t>(ttf[from + at++]);
          }
        } else {
          --repeat;
        }
        flags[i] = flag;
      }
      // x, then y: one byte (bit 1 / bit 2), none (the same as before) or two.
      float lo[2] = {0, 0}, hi[2] = {0, 0};
      for (int axis = 0; axis < 2; ++axis) {
        const uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
        int32_t v = 0;
        for (uint64_t i = 0; i < points; ++i) {
          if (flags[i] & shortBit) {
            if (at + 1 > length) return name(g) + " is cut short";
            const int32_t d = static_cast<uint8_t>(ttf[from + at++]);
            v += (flags[i] & sameBit) ? d : -d;
          } else if (!(flags[i] & sameBit)) {
            if (at + 2 > length) return name(g) + " is cut short";
            v += static_cast<int16_t>(U16(ttf, from + at));
            at += 2;
          }
          const float stored = static_cast<int16_t>(static_cast<uint16_t>(v));
          lo[axis] = i == 0 ? stored : std::min(lo[axis], stored);
          hi[axis] = i == 0 ? stored : std::max(hi[axis], stored);
        }
      }
      // A contour that starts off the curve takes its next point as well (stb reads it).
      uint64_t first = 0;
      for (int c = 0; c < contours; ++c) {
        const uint64_t end = U16(ttf, from + 10 + 2ull * c);
        if (!(flags[first] & 1) && end == first) return name(g) + " has a one-point contour off the curve";
        first = end + 1;
      }
      o.hasPoints = true;
      o.x0 = lo[0], o.y0 = lo[1], o.x1 = hi[0], o.y1 = hi[1];
      o.vertices = points + 2ull * contours;
      if (o.vertices > kMaxVertices) return name(g) + " has too many points";
    } else if (contours < 0) {
      o.composite = true;
      uint64_t at = 10;
      for (bool more = true; more;) {
        if (at + 4 > length) return name(g) + " is cut short";
        const uint32_t flags = U16(ttf, from + at), part = U16(ttf, from + at + 2);
        at += 4;
        if (!(flags & 2)) return name(g) + " places a component by matching points, which is not supported";
        GlyphOutline::Component c{part, {1, 0, 0, 1, 0, 0}};
        const uint64_t args = (flags & 1) ? 4 : 2;
        if (at + args > length) return name(g) + " is cut short";
        if (flags & 1) {
          c.mtx[4] = s16(at), c.mtx[5] = s16(at + 2);
        } else {
          c.mtx[4] = static_cast<int8_t>(ttf[from + at]), c.mtx[5] = static_cast<int8_t>(ttf[from + at + 1]);
        }
        at += args;
        const uint64_t scales = (flags & 8) ? 1 : (flags & 64) ? 2 : (flags & 128) ? 4 : 0;
        if (at + 2 * scales > length) return name(g) + " is cut short";
        auto f2dot14 = [&](uint64_t k) { return s16(at + 2 * k) / 16384.0f; };
        if (scales == 1) c.mtx[0] = c.mtx[3] = f2dot14(0), c.mtx[1] = c.mtx[2] = 0;
        if (scales == 2) c.mtx[0] = f2dot14(0), c.mtx[1] = c.mtx[2] = 0, c.mtx[3] = f2dot14(1);
        if (scales == 4) c.mtx[0] = f2dot14(0), c.mtx[1] = f2dot14(1), c.mtx[2] = f2dot14(2), c.mtx[3] = f2dot14(3);
        at += 2 * scales;
        if (part < glyphs) o.components.push_back(c);  // stb skips a part beyond the glyph count
        more = (flags & 32) != 0;
      }
    }
  }

  // Composites in the order their parts are done (an explicit stack: the chain may be long),
  // each part's extent moved as stb moves its vertices; they must stay within 16 bits.
  std::vector<uint8_t> state(glyphs, 0);  // 0 new, 1 on the stack, 2 done
  for (uint32_t root = 0; root < glyphs; ++root) {
    if (state[root] == 2) continue;
    std::vector<std::pair<uint32_t, size_t>> stack{{root, 0}};
    state[root] = 1;
    while (!stack.empty()) {
      auto& [g, next] = stack.back();
      GlyphOutline& o = outlines[g];
      if (next < o.components.size()) {
        const uint32_t part = o.components[next++].glyph;
        if (state[part] == 1) return name(part) + " contains itself through its components";
        if (state[part] == 0) {
          if (static_cast<int>(stack.size()) >= kMaxComponentDepth)
            return name(root) + "'s components nest deeper than " + std::to_string(kMaxComponentDepth) + " levels";
          state[part] = 1;
          stack.emplace_back(part, 0);
        }
        continue;
      }
      if (o.composite) {
        for (const GlyphOutline::Component& c : o.components) {
          const GlyphOutline& p = outlines[c.glyph];
          o.vertices += p.vertices;
          if (o.vertices > kMaxVertices) return name(g) + " has too many points with its components";
          if (!p.hasPoints) continue;
          const float m = std::sqrt(c.mtx[0] * c.mtx[0] + c.mtx[1] * c.mtx[1]);
          const float n = std::sqrt(c.mtx[2] * c.mtx[2] + c.mtx[3] * c.mtx[3]);
          for (float x : {p.x0, p.x1})
            for (float y : {p.y0, p.y1}) {
              const float tx = m * (c.mtx[0] * x + c.mtx[2] * y + c.mtx[4]);
              const float ty = n * (c.mtx[1] * x + c.mtx[3] * y + c.mtx[5]);
              if (!(std::fabs(tx) < 32767.0f && std::fabs(ty) < 32767.0f))
                return name(g) + "'s components are moved beyond the coordinate range";
              if (!o.hasPoints) o.x0 = o.x1 = tx, o.y0 = o.y1 = ty, o.hasPoints = true;
              o.x0 = std::min(o.x0, tx), o.x1 = std::max(o.x1, tx), o.y0 = std::min(o.y0, ty), o.y1 = std::max(o.y1, ty);
            }
        }
      }
      state[g] = 2;
      stack.pop_back();
    }
  }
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
  std::string why;
  auto bytes = FileSystem::ReadFile(Resources::FilePath(file), FileSystem::kFontFile, &why);
  if (!bytes) {
    Debug::LogError("Font: couldn't read '" + file + "' (" + why + ")");
    return;
  }
  // Text in this font is then not drawn (nor measured by glyphs), and the game goes on. Bake
  // checks the bytes itself; the check runs again only to say why they were refused.
  if (Bake(*bytes)) return;
  if (std::string why = CheckTrueType(*bytes); !why.empty())
    Debug::LogError("Font: '" + file + "' is not a usable font: " + why + "; text in '" + resourcePath() + "' is not drawn");
  else
    Debug::LogError("Font: couldn't bake '" + file + "'; text in '" + resourcePath() + "' is not drawn");
}

bool Font::Bake(const std::string& ttf) {
  if (!CheckTrueType(ttf).empty()) return false;
  stbtt_fontinfo info;
  const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
  if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return false;
  info.gpos = 0;  // kerning comes from the checked 'kern' table; stb's GPOS reader follows offsets unchecked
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
  info.gpos = 0;  // as in Bake: the 'kern' table only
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
