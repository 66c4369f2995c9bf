/*
 * Resolves the font and keeps a text layout in local units, rebuilding it when an input that
 * affects placement differs from the last one used.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"

namespace engine {

// The default is stored in `font`, so a successful load happens once. The returned pointer is
// borrowed from that field.
const Font* TextMesh::resolvedFont() {
  if (!font) font = Resources::Load<Font>("Fonts/DejaVuSans");
  return font && font->baked() ? font.get() : nullptr;
}

const TextLayoutResult& TextMesh::Layout() {
  const Font* f = resolvedFont();
  if (!f) {
    _layout = TextLayoutResult{};
    return _layout;
  }
  if (f == _laidFont && text == _laidText && characterSize == _laidSize && width == _laidWidth && anchor == _laidAnchor)
    return _layout;
  TextSettings st;
  st.fontSize = characterSize;
  // Laid out in white, so `color` is absent from the cache test above.
  st.color = Color::white();
  st.wrap = width > 0;
  st.alignment = {anchor.x, 1.0f};
  // Measure first, then lay out in a rectangle of that size placed around the anchor.
  TextLayoutResult measured = LayoutText(*f, text, Rect{0, 0, width > 0 ? width : 1e6f, 0}, st);
  float w = width > 0 ? width : measured.size.x, h = measured.size.y;
  // A 4 by 1 block with anchor (0.5, 0.5) starts at (-2, -0.5).
  _layout = LayoutText(*f, text, Rect{-anchor.x * w, -anchor.y * h, w, h}, st);
  _laidFont = f;
  _laidText = text;
  _laidSize = characterSize;
  _laidWidth = width;
  _laidAnchor = anchor;
  return _layout;
}

Bounds TextMesh::bounds() const {
  float r = characterSize * static_cast<float>(text.size()) + width;
  return Bounds(transform()->position(), Vector3(r, r, r));
}

}  // namespace engine
