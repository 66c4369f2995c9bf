// Font: a TrueType font baked into a glyph atlas (a Texture, white with coverage in alpha) by
// stb_truetype. A JSON asset ("$type": "Engine.Font", "file": "Fonts/DejaVuSans.ttf",
// "pixelSize": 48) loaded with Resources::Load<Font>("Fonts/DejaVuSans"). Glyphs of Latin-1
// are baked at load; other code points fall back to '?'. Metrics are in atlas pixels at
// `pixelSize`; scale them by (wanted size / pixelSize). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font : public Asset {
 public:
  struct Glyph {
    Vector4 uv;          ///< u0, v0, u1, v1 in the atlas
    Vector2 offset;      ///< [Units: px] from the pen on the baseline to the quad's bottom left (y up)
    Vector2 size;        ///< [Units: px] quad size
    float advance = 0;   ///< [Units: px]
  };

  std::string file;          ///< resource path of the .ttf, with its extension
  int32_t pixelSize = 48;    ///< [Limit: 8..128] bake size

  /// Bakes from TrueType bytes; false when they are not a font (CheckTrueType) or do not bake.
  bool Bake(const std::string& ttfBytes);
  /// Empty when stb_truetype can read the bytes safely; otherwise what is wrong with them
  /// (damaged, cut short, not a font). A font that fails it bakes nothing: its text is not drawn.
  static std::string CheckTrueType(const std::string& ttfBytes);
  bool baked() const { return _atlas != nullptr; }
  const Glyph& GetGlyph(uint32_t codepoint) const;
  float ascent() const { return _ascent; }
  float descent() const { return _descent; }   ///< negative
  float lineHeight() const { return _ascent - _descent + _lineGap; }
  float Kerning(uint32_t a, uint32_t b) const;
  const std::shared_ptr<Texture>& atlas() const { return _atlas; }
  /// Width in pixels at `size` of one line of UTF-8 text.
  float MeasureLine(const std::string& utf8, float size) const;

  /// Decodes one UTF-8 code point at `i` and advances `i` (invalid bytes give U+FFFD).
  static uint32_t NextCodepoint(const std::string& s, size_t& i);

  void OnAfterLoad() override;
  ENGINE_CLASS_NAME("Engine.Font")

 private:
  static std::string CheckCharacterMap(const std::string& ttf, uint64_t cmapAt, uint64_t cmapLength, uint32_t glyphs);
  static std::string CheckGlyphOutlines(const std::string& ttf, uint64_t glyfAt, uint32_t glyphs,
                                        const std::function<uint64_t(uint64_t)>& glyphAt);

  std::shared_ptr<Texture> _atlas;
  std::unordered_map<uint32_t, Glyph> _glyphs;
  Glyph _missing;
  float _ascent = 0, _descent = 0, _lineGap = 0;
  std::string _ttf;  ///< kept for kerning lookups
  float _scale = 1.0f;
};

}  // namespace engine
