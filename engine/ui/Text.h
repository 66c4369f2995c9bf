// Text: a Graphic showing a string in a font at a size, aligned in its rectangle. With richText
// on, inline tags are parsed into runs for the renderer:
//   <sprite index=N> or <sprite=N>   picture N of `sprites` (an empty run of kind Sprite)
//   <size=N> ... </size>             font size N (pixels; "N%" relative to the current size)
//   <b> </b>, <i> </i>               bold, italic
//   <color=#RRGGBB[AA]> </color>     run colour (multiplied with the graphic's colour)
// Anything else in angle brackets stays literal text. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct TextRun {
  enum class Kind { Text = 0, Sprite = 1 };
  Kind kind = Kind::Text;
  std::string text;             ///< Text runs; may hold line breaks
  int32_t spriteIndex = -1;     ///< Sprite runs
  float size = 14.0f;           ///< [Units: canvas units]
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;   ///< from <color=...>

  bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
 public:
  const std::string& text() const { return _text; }
  void set_text(std::string s);
  float fontSize() const { return _fontSize; }
  void set_fontSize(float s);
  bool richText() const { return _richText; }
  void set_richText(bool v);

  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font;        ///< resource path of the font; empty: the default font
  float lineSpacing = 1.0f;
  bool wrap = true;        ///< wrap at the rectangle's width
  /// Pictures for <sprite index=N>.
  std::vector<std::shared_ptr<Sprite>> sprites;
  /// The font's shared material (renderer's Material); button material transitions set it.
  std::shared_ptr<Asset> fontSharedMaterial;

  /// The text split into runs (cached until text, size or richText change).
  const std::vector<TextRun>& runs() const;
  /// Plain text without tags; sprites count as one U+FFFC character each.
  std::string plainText() const;

  static std::vector<TextRun> ParseRichText(const std::string& text, float baseSize);

  /// Size of the laid-out text when wrapped at `maxWidth` (<= 0: no wrapping), for layout.
  /// The UI layer installs the renderer's font measurement with SetMeasureFunction; until then an estimate
  /// (half the size per character, one size per line) stands in.
  Vector2 Measure(float maxWidth) const;
  using MeasureFunction = std::function<Vector2(const Text&, float maxWidth)>;
  static void SetMeasureFunction(MeasureFunction fn);
  /// The stand-in estimate (for measure functions without a font at hand).
  Vector2 EstimateSize(float maxWidth) const;

  ENGINE_CLASS_NAME("Engine.UI.Text")

 private:
  std::string _text;
  float _fontSize = 14.0f;
  bool _richText = true;
  mutable bool _runsDirty = true;
  mutable std::vector<TextRun> _runs;
};

}  // namespace engine
