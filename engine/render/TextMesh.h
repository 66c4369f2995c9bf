// TextMesh: a line (or block) of text in the world, in the object's local XY plane, readable
// from its -Z side (like a sign facing the camera). Drawn by the renderer after the scene's
// transparent surfaces, depth tested. In JSON: {"type": "TextMesh", "text": "BURGERS",
// "font": "Fonts/DejaVuSans-Bold", "characterSize": 0.4, "color": "#FFFFFF"}.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class TextMesh : public Renderer {
 public:
  TextMesh() : Renderer(Kind::Text) {}
  std::string text;
  std::shared_ptr<Font> font;          ///< nullptr: "Fonts/DejaVuSans"
  float characterSize = 0.5f;          ///< [Units: m] font size in the world
  Color color = Color::white();
  Vector2 anchor{0.5f, 0.5f};          ///< which point of the text sits at the object's origin
  float width = 0.0f;                  ///< [Units: m] wrap width; 0: one line per newline

  /// The font to draw with (loads the default on first use).
  const Font* resolvedFont();
  /// Glyph quads in local units (metres), laid out around the anchor; cached until a field changes.
  const TextLayoutResult& Layout();
  Bounds bounds() const override;
  ENGINE_CLASS_NAME("Engine.TextMesh")

 private:
  TextLayoutResult _layout;
  std::string _laidText;
  float _laidSize = -1, _laidWidth = -1;
  Vector2 _laidAnchor{-1, -1};
  const Font* _laidFont = nullptr;
};

}  // namespace engine
