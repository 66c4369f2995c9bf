/*
 * Turns the UI canvases into tinted, textured triangles and submits them through the renderer's
 * DrawTriangles. Draw walks the root canvases and their graphics in collected order, builds one
 * matrix per graphic and passes images and texts on. The two helpers build vertices in the
 * graphic's local rectangle space, so placement comes from the matrix alone. The scratch vectors
 * are shared and cleared before each refill, so a batch must be submitted before the next one is
 * built.
 */
#include "engine/platform/gl/UiDraw.h"

#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

namespace {

gl::UiVertex V(Vector2 p, Vector2 uv, const Color& c) { return {p.x, p.y, 0, uv.x, uv.y, c.r, c.g, c.b, c.a}; }

// Reads the enum as a 3 by 3 grid, row by row from the top, so it depends on the order of the
// values: 5 is column 2, row 1, giving (1, 0.5).
Vector2 AnchorToAlignment(TextAnchor a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// Texture coordinates of a point given 0..1 over the sprite's rectangle.
Vector2 SpriteUv(const Vector4& uvRect, Vector2 t) {
  return {uvRect.x + (uvRect.z - uvRect.x) * t.x, uvRect.y + (uvRect.w - uvRect.y) * t.y};
}

}  // namespace

void UiDraw::Draw(gl::GlRenderer& r, int width, int height) {
  _roots.clear();
  Canvas::CollectSortingRoots(_roots);
  // One unit per pixel with the origin at the bottom left and y up; depths beyond 1000 either way
  // are clipped.
  const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1000.0f, 1000.0f);
  for (Canvas* canvas : _roots) {
    bool world = canvas->renderMode == Canvas::RenderMode::WorldSpace;
    glm::mat4 viewProj = screen;
    if (world) {
      Camera* cam = canvas->worldCamera ? canvas->worldCamera.get() : Camera::main();
      if (!cam) continue;
      viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    } else {
      // Must precede collecting the graphics and reading their matrices, so that its changes count
      // in this frame.
      canvas->Refresh();
    }
    _graphics.clear();
    canvas->CollectGraphics(_graphics);
    for (Graphic* g : _graphics) {
      glm::mat4 mvp = viewProj * g->transform()->localToWorldMatrix();
      if (auto* img = dynamic_cast<Image*>(g)) DrawImage(r, *img, mvp, world);
      else if (auto* txt = dynamic_cast<Text*>(g)) DrawText(r, *txt, mvp, world);
    }
  }
}

void UiDraw::DrawImage(gl::GlRenderer& r, const Image& image, const glm::mat4& mvp, bool depth) {
  Color c = image.drawColor();
  if (c.a <= 0.0f) return;
  const Sprite* sprite = image.activeSprite().get();
  // Without a sprite the null texture samples as white, leaving a plain rectangle in the image's
  // colour.
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  Vector4 uvRect = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
  Rect rect = image.rectTransform()->rect();
  _vertices.clear();

  bool sliced = image.type == Image::Type::Sliced && sprite &&
                (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0);
  if (sliced) {
    // Nine slices: the borders keep their size (sprite pixels at 100 per canvas unit scaled by
    // the sprite's pixels per unit), the middle stretches.
    Rect tr = sprite->textureRect();
    // At 200 pixels per unit this is 0.5, so a 20 pixel border becomes 10 units wide.
    float unit = 100.0f / std::max(1.0f, sprite->pixelsPerUnit);
    float bl = sprite->border.x * unit, bb = sprite->border.y * unit, br = sprite->border.z * unit, bt = sprite->border.w * unit;
    // Borders that don't fit shrink in proportion: 30 + 30 in a width of 40 scales by 2/3, making
    // each 20 and the middle empty. The small minimum avoids dividing by zero.
    float sx = std::min(1.0f, rect.width / std::max(1e-4f, bl + br)), sy = std::min(1.0f, rect.height / std::max(1e-4f, bb + bt));
    float xs[4] = {rect.x, rect.x + bl * sx, rect.x + rect.width - br * sx, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + bb * sy, rect.y + rect.height - bt * sy, rect.y + rect.height};
    // Fractions of the sprite, independent of the shrinking above: a 20 pixel border on a width of
    // 100 cuts at 0.2 and 0.8.
    float us[4] = {0, sprite->border.x / std::max(1.0f, tr.width), 1 - sprite->border.z / std::max(1.0f, tr.width), 1};
    float vs[4] = {0, sprite->border.y / std::max(1.0f, tr.height), 1 - sprite->border.w / std::max(1.0f, tr.height), 1};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        if (x == 1 && y == 1 && !image.fillCenter) continue;
        Vector2 a(xs[x], ys[y]), b(xs[x + 1], ys[y + 1]);
        Vector2 ua = SpriteUv(uvRect, {us[x], vs[y]}), ub = SpriteUv(uvRect, {us[x + 1], vs[y + 1]});
        _vertices.insert(_vertices.end(), {V(a, ua, c), V({a.x, b.y}, {ua.x, ub.y}, c), V(b, ub, c), V(a, ua, c),
                                           V(b, ub, c), V({b.x, a.y}, {ub.x, ua.y}, c)});
      }
  } else {
    _positions.clear();
    _uv01.clear();
    image.FilledPolygon(_positions, _uv01);
    // Convex pieces separated by NaN points: fan each one.
    size_t start = 0;
    // Runs one step past the end to close the last piece, which has no NaN after it; the size test
    // comes first so that step reads no point.
    for (size_t i = 0; i <= _positions.size(); ++i) {
      bool end = i == _positions.size() || std::isnan(_positions[i].x);
      if (!end) continue;
      // A piece of n points gives n - 2 triangles, and fewer than three points give none. Both
      // arrays share indices, so separators need a slot in each.
      for (size_t k = start + 1; k + 1 < i; ++k) {
        _vertices.push_back(V(_positions[start], SpriteUv(uvRect, _uv01[start]), c));
        _vertices.push_back(V(_positions[k], SpriteUv(uvRect, _uv01[k]), c));
        _vertices.push_back(V(_positions[k + 1], SpriteUv(uvRect, _uv01[k + 1]), c));
      }
      start = i + 1;
    }
  }
  r.DrawTriangles(_vertices, tex, mvp, depth);
}

void UiDraw::DrawText(gl::GlRenderer& r, const Text& text, const glm::mat4& mvp, bool depth) {
  Color c = text.drawColor();
  if (c.a <= 0.0f || text.text().empty()) return;
  auto font = Resources::Load<Font>(text.font.empty() ? std::string("Fonts/DejaVuSans") : text.font);
  if (!font || !font->baked()) return;
  TextSettings st;
  st.fontSize = text.fontSize();
  st.alignment = AnchorToAlignment(text.alignment);
  st.wrap = text.wrap;
  st.lineSpacing = text.lineSpacing;
  st.richText = text.richText();
  // White here because the text's colour is multiplied into each glyph below; passing it here too
  // could tint twice.
  st.color = Color::white();
  TextLayoutResult layout = LayoutText(*font, text.text(), text.rectTransform()->rect(), st);
  _vertices.clear();
  for (const TextGlyphQuad& q : layout.glyphs) gl::GlRenderer::AppendQuad(_vertices, q.min, q.max, q.uv, c * q.color);
  r.DrawTriangles(_vertices, font->atlas().get(), mvp, depth);
  // Inline sprites have their own textures, so each needs its own draw, after the glyphs' single
  // atlas batch.
  for (const TextSpriteSlot& s : layout.sprites) {
    if (s.index < 0 || s.index >= static_cast<int32_t>(text.sprites.size()) || !text.sprites[s.index]) continue;
    const Sprite& sp = *text.sprites[s.index];
    _vertices.clear();
    gl::GlRenderer::AppendQuad(_vertices, s.min, s.max, sp.uvRect(), Color(c.r, c.g, c.b, c.a));
    r.DrawTriangles(_vertices, sp.texture.get(), mvp, depth);
  }
}

}  // namespace engine
