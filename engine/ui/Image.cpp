#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::set_fillAmount(float v) { _fillAmount = std::clamp(v, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const auto& s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  Rect r = s->textureRect();
  // Canvas units are sprite pixels at 100 pixels per unit (the reference).
  float ppu = s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit / 100.0f : 1.0f;
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta({r.width / ppu, r.height / ppu});
}

namespace {

// Clips the unit square polygon to the half-plane on the side of `n` (n . p <= d).
void Clip(std::vector<Vector2>& poly, Vector2 n, float d) {
  std::vector<Vector2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float da = Vector2::Dot(n, a) - d, db = Vector2::Dot(n, b) - d;
    if (da <= 0) out.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  poly = std::move(out);
}

}  // namespace

void Image::FilledPolygon(std::vector<Vector2>& positions, std::vector<Vector2>& uv01) const {
  positions.clear();
  uv01.clear();
  std::vector<Vector2> poly{{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // unit square, counter-clockwise
  if (type == Type::Filled) {
    float f = _fillAmount;
    if (f <= 0.0f) return;
    if (f < 1.0f) {
      switch (fillMethod) {
        case FillMethod::Horizontal:
          if (fillOrigin == 0) Clip(poly, {1, 0}, f);
          else Clip(poly, {-1, 0}, -(1.0f - f));
          break;
        case FillMethod::Vertical:
          if (fillOrigin == 0) Clip(poly, {0, 1}, f);
          else Clip(poly, {0, -1}, -(1.0f - f));
          break;
        default: {
          // Radial: sweep from the origin direction around the centre (Radial90 around a corner,
          // Radial180 around an edge midpoint, Radial360 around the middle).
          float sweep = fillMethod == FillMethod::Radial90 ? 90.0f : fillMethod == FillMethod::Radial180 ? 180.0f : 360.0f;
          Vector2 centre{0.5f, 0.5f};
          float startDeg = 0.0f;
          int o = std::clamp(fillOrigin, 0, 3);
          if (fillMethod == FillMethod::Radial90) {
            const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float starts[4] = {90.0f, 0.0f, 270.0f, 180.0f};
            centre = corners[o];
            startDeg = starts[o];
          } else if (fillMethod == FillMethod::Radial180) {
            const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float starts[4] = {180.0f, 90.0f, 0.0f, 270.0f};
            centre = mids[o];
            startDeg = starts[o];
          } else {
            const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
            startDeg = starts[o];
          }
          float dir = fillClockwise ? -1.0f : 1.0f;
          float total = sweep * f;
          // Fan of the swept wedge, intersected with the square.
          std::vector<Vector2> wedge{centre};
          int steps = std::max(2, static_cast<int>(std::ceil(total / 5.0f)) + 1);
          for (int i = 0; i < steps; ++i) {
            float a = (startDeg + dir * total * static_cast<float>(i) / static_cast<float>(steps - 1)) * 3.14159265f / 180.0f;
            wedge.push_back(centre + Vector2(std::cos(a), std::sin(a)) * 2.0f);
          }
          if (dir < 0) std::reverse(wedge.begin() + 1, wedge.end());
          // Clip the square by each fan triangle and join: simpler to clip the wedge fan to the square.
          std::vector<Vector2> result;
          for (size_t i = 1; i + 1 < wedge.size(); ++i) {
            std::vector<Vector2> tri{wedge[0], wedge[i], wedge[i + 1]};
            Clip(tri, {1, 0}, 1);
            Clip(tri, {-1, 0}, 0);
            Clip(tri, {0, 1}, 1);
            Clip(tri, {0, -1}, 0);
            for (auto& p : tri) result.push_back(p);
            result.push_back({NAN, NAN});  // triangle-fan separator
          }
          poly = std::move(result);
          break;
        }
      }
    }
  }
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  for (auto& p : poly) {
    uv01.push_back(p);
    positions.push_back(std::isnan(p.x) ? p : Vector2(r.x + p.x * r.width, r.y + p.y * r.height));
  }
}

}  // namespace engine
