/*
 * Turns a string into positioned quads in two stages. Shape reads the text once, applies the
 * inline tags and yields a flat list of items whose advances are already in rectangle units.
 * LayoutText cuts that list into index ranges, one per line, then walks the ranges from the top
 * down and emits glyph quads and sprite slots. Nothing is kept between calls.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// One shaped element of a line: a glyph, a sprite slot or a space.
struct Item {
  enum Kind { Glyph, Sprite, Space, Newline } kind;
  uint32_t codepoint = 0;
  int32_t sprite = 0;
  float advance = 0;
  float size = 0;
  Color color;
};

// Accepts "#RRGGBB" and "#RRGGBBAA"; "#FF8000" gives 255, 128, 0 with alpha 255. `out` is written
// only on success. The length test keeps every two-digit substring in range, and -1 marks a pair
// that is not hexadecimal.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  auto hex = [&](size_t i) -> int {
    char* end = nullptr;
    std::string part = s.substr(i, 2);
    long v = std::strtol(part.c_str(), &end, 16);
    return (end && *end == '\0') ? static_cast<int>(v) : -1;
  };
  int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
  if (r < 0 || g < 0 || b < 0 || a < 0) return false;
  out = Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
  return true;
}

std::vector<Item> Shape(const Font& font, const std::string& text, const TextSettings& st) {
  std::vector<Item> items;
  // Opening tags push and closing tags pop. The base entry is never popped, so back() is valid
  // even after stray closing tags.
  std::vector<Color> colors{st.color};
  std::vector<float> sizes{st.fontSize};
  const float px = static_cast<float>(font.pixelSize);
  for (size_t i = 0; i < text.size();) {
    if (st.richText && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.rfind("sprite", 0) == 0) {
          size_t eq = tag.find('=');
          // "sprite index=3" gives 3, and a tag without "=" gives 0. The advance is a tenth wider
          // than the picture, which leaves a small gap around it.
          int index = eq == std::string::npos ? 0 : std::atoi(tag.c_str() + eq + 1);
          float sz = sizes.back();
          items.push_back({Item::Sprite, 0, index, sz * 1.1f, sz, colors.back()});
        } else if (tag.rfind("color=", 0) == 0) {
          Color c;
          std::string v = tag.substr(6);
          if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
          if (ParseHexColor(v, c)) colors.push_back(c);
          else known = false;
        } else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          float v = static_cast<float>(std::atof(tag.c_str() + 5));
          if (v > 0) sizes.push_back(v);
          else known = false;
        } else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
        } else known = false;
        // Only a recognised tag is skipped whole. Otherwise control falls through with i still on
        // '<', and the tag is shown character by character.
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // Takes i by reference and moves it past the character; the loop has no other step for plain
    // text.
    uint32_t cp = Font::NextCodepoint(text, i);
    float sz = sizes.back();
    if (cp == '\n') items.push_back({Item::Newline, cp, 0, 0, sz, colors.back()});
    else if (cp == ' ' || cp == '\t')
      items.push_back({Item::Space, cp, 0, font.GetGlyph(' ').advance * sz / px * (cp == '\t' ? 4.0f : 1.0f), sz, colors.back()});
    else if (cp != '\r') items.push_back({Item::Glyph, cp, 0, font.GetGlyph(cp).advance * sz / px, sz, colors.back()});
  }
  return items;
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, const std::string& text, const Rect& rect, const TextSettings& st) {
  TextLayoutResult out;
  if (!font.baked() || text.empty() || st.fontSize <= 0) return out;
  std::vector<Item> items = Shape(font, text, st);

  // 1. break into lines (at spaces when wrapping, and at newlines)
  struct Line { size_t begin, end; float width; };
  std::vector<Line> lines;
  size_t start = 0;
  float width = 0, widthAtBreak = 0;
  size_t lastSpace = std::string::npos;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.kind == Item::Newline) {
      lines.push_back({start, i, width});
      start = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    if (it.kind == Item::Space) {
      lastSpace = i;
      widthAtBreak = width;
    }
    // A space never starts a new line, so it may hang over the edge. The i > start test gives an
    // item wider than the rectangle a line of its own instead of leaving an empty line before it.
    if (st.wrap && rect.width > 0 && width + it.advance > rect.width && it.kind != Item::Space && i > start) {
      if (lastSpace != std::string::npos && lastSpace > start) {
        // With advances of 10 and a width of 45, "ab cde" overflows at "d": the first line is "ab"
        // with width 20, and the space belongs to neither line.
        lines.push_back({start, lastSpace, widthAtBreak});
        start = lastSpace + 1;
      } else {
        lines.push_back({start, i, width});
        start = i;
      }
      width = 0;
      // Items after the break space were already counted on the old line, so they are measured
      // again for the new one; in that example "c" gives 10 before "d" is added.
      for (size_t k = start; k < i; ++k) width += items[k].advance;
      lastSpace = std::string::npos;
    }
    width += it.advance;
  }
  // Runs even when nothing is left, so text ending in a newline has a final empty line that counts
  // towards the height.
  lines.push_back({start, items.size(), width});

  // 2. place the lines: each line is as tall as its largest size
  const float px = static_cast<float>(font.pixelSize);
  std::vector<float> lineHeights;
  float total = 0;
  for (auto& l : lines) {
    // Starting from the base size keeps empty lines at full height and stops a smaller size tag
    // from shrinking a line.
    float sz = st.fontSize;
    for (size_t k = l.begin; k < l.end; ++k) sz = std::max(sz, items[k].size);
    float h = font.lineHeight() * sz / px * st.lineSpacing;
    lineHeights.push_back(h);
    total += h;
  }
  float maxWidth = 0;
  for (auto& l : lines) maxWidth = std::max(maxWidth, l.width);
  out.size = {maxWidth, total};
  out.lines = static_cast<int32_t>(lines.size());

  // With a height of 100 and 40 of text, alignment.y of 1 puts the top at 100, 0.5 at 70, and 0 at
  // 40, where the text ends on the bottom edge.
  float top = rect.y + rect.height - (rect.height - total) * (1.0f - st.alignment.y);
  float y = top;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    // Undoes the height formula above to recover the line's largest size, so mixed sizes share one
    // baseline.
    float lineSize = lineHeights[li] / st.lineSpacing * px / font.lineHeight();
    float baseline = y - font.ascent() * lineSize / px;
    float x = rect.x + (rect.width - l.width) * st.alignment.x;
    for (size_t k = l.begin; k < l.end; ++k) {
      const Item& it = items[k];
      float scale = it.size / px;
      if (it.kind == Item::Glyph) {
        const Font::Glyph& g = font.GetGlyph(it.codepoint);
        // Glyphs without an area give no quad but still move x forward.
        if (g.size.x > 0 && g.size.y > 0) {
          Vector2 mn(x + g.offset.x * scale, baseline + g.offset.y * scale);
          out.glyphs.push_back({mn, Vector2(mn.x + g.size.x * scale, mn.y + g.size.y * scale), g.uv, it.color});
        }
      } else if (it.kind == Item::Sprite) {
        float s = it.size;
        // Centres the picture in its wider advance: at size 24 the slot is 26.4 wide, leaving 1.2
        // on each side.
        Vector2 mn(x + (it.advance - s) * 0.5f, baseline + font.descent() * scale * 0.5f);
        out.sprites.push_back({it.sprite, mn, Vector2(mn.x + s, mn.y + s), it.color});
      }
      x += it.advance;
    }
    y -= lineHeights[li];
  }
  return out;
}

}  // namespace engine
