/*
 * Splits a string into styled runs on demand and estimates the space they take. Setters only mark
 * the runs dirty; runs() rebuilds them on the next read, and plainText() and EstimateSize() both
 * go through it. Measure() prefers the installed function and falls back to the estimate. The
 * cache is filled inside const methods without a lock, so even reading must stay on one thread.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

void Text::set_text(std::string s) {
  if (s == _text) return;
  _text = std::move(s);
  _runsDirty = true;
}
void Text::set_fontSize(float s) {
  _fontSize = s;
  _runsDirty = true;
}
void Text::set_richText(bool v) {
  _richText = v;
  _runsDirty = true;
}

const std::vector<TextRun>& Text::runs() const {
  if (_runsDirty) {
    // With richText off the raw string becomes a single run, tags included, even when it is empty;
    // ParseRichText returns no runs for an empty string.
    if (_richText) _runs = ParseRichText(_text, _fontSize);
    else _runs = {TextRun{TextRun::Kind::Text, _text, -1, _fontSize}};
    _runsDirty = false;
  }
  return _runs;
}

std::string Text::plainText() const {
  std::string out;
  for (const auto& r : runs()) out += r.kind == TextRun::Kind::Text ? r.text : std::string("\xEF\xBF\xBC");
  return out;
}

namespace {
// The static sits inside the function so that it is built on first use, whatever order file-scope
// initialisers run in. One function serves all Text objects.
Text::MeasureFunction& Measurer() {
  static Text::MeasureFunction fn;
  return fn;
}
}  // namespace

void Text::SetMeasureFunction(MeasureFunction fn) { Measurer() = std::move(fn); }

Vector2 Text::Measure(float maxWidth) const {
  if (auto& fn = Measurer()) return fn(*this, maxWidth);
  return EstimateSize(maxWidth);
}

Vector2 Text::EstimateSize(float maxWidth) const {
  // Estimate: each character half a size wide, each line one size (times lineSpacing) high.
  float width = 0.0f, line = 0.0f, lineHeight = 0.0f, height = 0.0f;
  auto endLine = [&] {
    width = std::max(width, line);
    // A line without characters has no height of its own and takes _fontSize: "a\n\nb" at size 14
    // and spacing 1 is 42 high.
    height += (lineHeight > 0.0f ? lineHeight : _fontSize) * lineSpacing;
    line = 0.0f;
    lineHeight = 0.0f;
  };
  for (const TextRun& r : runs()) {
    if (r.kind == TextRun::Kind::Sprite) {
      if (wrap && maxWidth > 0.0f && line + r.size > maxWidth && line > 0.0f) endLine();
      line += r.size;
      lineHeight = std::max(lineHeight, r.size);
      continue;
    }
    for (size_t i = 0; i < r.text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(r.text[i]);
      if (c == '\n') {
        endLine();
        continue;
      }
      if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation bytes
      float w = r.size * 0.5f;
      // At size 14 a character is 7 wide, so maxWidth 20 holds two; a third would reach 21 and
      // starts a new line. The test on line > 0 lets an item wider than maxWidth stand alone
      // instead of leaving an empty line before it.
      if (wrap && maxWidth > 0.0f && line + w > maxWidth && line > 0.0f) endLine();
      line += w;
      lineHeight = std::max(lineHeight, r.size);
    }
  }
  // Closes the last line, which has no '\n' after it, and gives empty text the height of one line.
  endLine();
  return {width, height};
}

namespace {

// Quotes are stripped along with blanks, so size="20" reads like size=20.
std::string Trim(std::string s) {
  size_t a = s.find_first_not_of(" \t\"'");
  size_t b = s.find_last_not_of(" \t\"'");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool ParseInt(const std::string& s, int32_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < 0) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (*end != '\0') return false;
  out = v;
  return true;
}

bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // Alpha starts at 255 because #RRGGBB fills only three entries; the nine-character form
  // overwrites it.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    char buf[3] = {s[1 + i * 2], s[2 + i * 2], 0};
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
    if (*end != '\0') return false;
  }
  out = Color::FromBytes(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                         static_cast<uint8_t>(v[3]));
  return true;
}

}  // namespace

// Scans once from left to right, gathering literal characters in pending. Sizes and colours are
// stacks, bold and italic are nesting counts. The base size at the bottom of sizes must never be
// popped, since style() reads the back unconditionally.
std::vector<TextRun> Text::ParseRichText(const std::string& text, float baseSize) {
  std::vector<TextRun> runs;
  std::vector<float> sizes{baseSize};
  std::vector<Color> colors;
  int bold = 0, italic = 0;
  std::string pending;

  auto style = [&](TextRun r) {
    r.size = sizes.back();
    r.bold = bold > 0;
    r.italic = italic > 0;
    if (!colors.empty()) r.color = colors.back();
    return r;
  };
  // Call this before changing any style: pending takes the style in force at the flush, not the
  // one it was collected under.
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun r = style(TextRun{});
    // Runs of the same style merge (a rejected tag in the middle stays literal text).
    if (!runs.empty() && runs.back().kind == TextRun::Kind::Text && runs.back().size == r.size &&
        runs.back().bold == r.bold && runs.back().italic == r.italic && runs.back().color == r.color)
      runs.back().text += pending;
    else {
      r.text = pending;
      runs.push_back(std::move(r));
    }
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      pending += text[i++];
      continue;
    }
    size_t close = text.find('>', i + 1);
    if (close == std::string::npos) {
      pending += text.substr(i);
      break;
    }
    std::string tag = text.substr(i + 1, close - i - 1);
    std::string lower;
    for (char c : tag) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool handled = true;
    auto value = [&](size_t at) { return Trim(tag.substr(at)); };
    if (lower.rfind("sprite", 0) == 0) {
      // <sprite index=N> or <sprite=N>
      std::string rest = Trim(lower.substr(6));
      int32_t index = -1;
      // Both spellings reduce to "=N": "sprite index=3" leaves "index=3" and then "=3", while
      // "sprite=3" is there already.
      if (rest.rfind("index", 0) == 0) rest = Trim(rest.substr(5));
      if (!rest.empty() && rest[0] == '=' && ParseInt(Trim(rest.substr(1)), index)) {
        flush();
        TextRun r = style(TextRun{});
        r.kind = TextRun::Kind::Sprite;
        r.spriteIndex = index;
        runs.push_back(std::move(r));
      } else {
        handled = false;
      }
    } else if (lower.rfind("size=", 0) == 0) {
      std::string v = value(5);
      float size = 0.0f;
      bool percent = !v.empty() && v.back() == '%';
      if (percent) v.pop_back();
      if (ParseFloat(v, size) && size >= 0.0f) {
        flush();
        // A percentage applies to the enclosing size, so 50% inside size 20 gives 10, and another
        // 50% nested in that gives 5.
        sizes.push_back(percent ? sizes.back() * size / 100.0f : size);
      } else {
        handled = false;
      }
    } else if (lower == "/size") {
      if (sizes.size() > 1) {
        flush();
        sizes.pop_back();
      }
    } else if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i") {
      flush();
      int& counter = lower.back() == 'b' ? bold : italic;
      // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
      counter = lower[0] == '/' ? std::max(0, counter - 1) : counter + 1;
    } else if (lower.rfind("color=", 0) == 0) {
      Color c;
      if (ParseHexColor(value(6), c)) {
        flush();
        colors.push_back(c);
      } else {
        handled = false;
      }
    } else if (lower == "/color") {
      flush();
      if (!colors.empty()) colors.pop_back();
    } else {
      handled = false;
    }
    // Only the '<' is consumed, so a real tag inside the rejected text is still found: "<x<b>"
    // gives the literal "<x" and then turns bold on.
    if (handled) i = close + 1;
    else pending += text[i++];  // not a tag we know: keep the '<' and go on
  }
  flush();
  return runs;
}

}  // namespace engine
