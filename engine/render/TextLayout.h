// TextLayout: places the glyphs of a text inside a rectangle (UI text, world text). Pure CPU
// work over a baked Font; the renderer turns the quads into triangles. Understands the inline
// tags "<sprite index=N>" (a square picture slot of the font size; the caller draws the N-th
// picture of its sprite set there), "<color=#RRGGBB[AA]>...</color>", "<b>", "<i>", "<size=N>"
// (the last three are accepted and ignored except size). Unknown tags are shown as text.
// Coordinates: x right, y up, in the rectangle's units (pixels for screen UI).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/Font.h"

#include <string>
#include <vector>

namespace engine {

struct TextSettings {
  float fontSize = 24.0f;         ///< [Units: rect units] height of a line's em
  Vector2 alignment{0.0f, 1.0f};  ///< 0..1: (0,1) top left, (0.5,0.5) centre, (1,0) bottom right
  bool wrap = true;               ///< break lines at spaces to fit the rectangle's width
  float lineSpacing = 1.0f;       ///< multiple of the font's line height
  bool richText = true;           ///< read the inline tags
  Color color = Color::white();
};

struct TextGlyphQuad {
  Vector2 min, max;  ///< corners in the rectangle's space
  Vector4 uv;        ///< u0, v0, u1, v1 in the font atlas
  Color color;
};

struct TextSpriteSlot {
  int32_t index = 0;  ///< the N of "<sprite index=N>"
  Vector2 min, max;
  Color color;
};

struct TextLayoutResult {
  std::vector<TextGlyphQuad> glyphs;
  std::vector<TextSpriteSlot> sprites;
  Vector2 size;  ///< extent of the laid-out text (preferred width and height)
  int32_t lines = 0;
};

/// Lays `text` out in `rect`. An unbaked font gives an empty result.
TextLayoutResult LayoutText(const Font& font, const std::string& text, const Rect& rect, const TextSettings& settings);

}  // namespace engine
