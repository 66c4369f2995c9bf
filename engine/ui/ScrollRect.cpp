/*
 * Moves the content rectangle in response to drags, the wheel and its own velocity. A drag stores
 * the pointer and content positions at its start, and each later event places the content relative
 * to them. CalculateOffset measures how far the content would leave the view uncovered, and the
 * movement type decides how that correction is used. LateUpdate estimates a velocity while
 * dragging, then springs back or glides once the drag has ended. Bounds are measured in the view's
 * local space.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Null when no viewport is set and the object has a plain Transform, so callers check the result.
RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* view = ViewRect();
  RectTransform* c = content.get();
  if (!view || !c) return {};
  auto corners = c->GetWorldCorners();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vector3 p = view->InverseTransformPoint(w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Content smaller than the view is aligned by the content's pivot.
  Rect vr = view->rect();
  Vector2 pivot = c->pivot();
  float w = x1 - x0, h = y1 - y0;
  // The bounds are widened to the view's size, with the pivot sharing out the slack. Content from
  // -30 to 30 in a view from -50 to 50 at pivot 0.5 becomes -50 to 50, which counts as in place;
  // at pivot 0 its left edge is what must meet the view's.
  if (w < vr.width) {
    x0 -= (vr.width - w) * pivot.x;
    x1 = x0 + vr.width;
  }
  if (h < vr.height) {
    y0 -= (vr.height - h) * pivot.y;
    y1 = y0 + vr.height;
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Returns the correction that closes a gap at the view's edge after the content has moved by
// `delta`. With a view from 0 to 100 and content from 0 to 300, a delta of 20 leaves a gap of 20
// on the left and yields -20.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  RectTransform* view = ViewRect();
  if (!view) return offset;
  Rect vr = view->rect();
  Rect cb = ContentBounds();
  Vector2 mn{cb.x + delta.x, cb.y + delta.y};
  Vector2 mx{cb.xMax() + delta.x, cb.yMax() + delta.y};
  // The bounds are at least as large as the view, so at most one edge per axis can show a real
  // gap.
  if (horizontal) {
    if (mn.x > vr.xMin()) offset.x = vr.xMin() - mn.x;
    else if (mx.x < vr.xMax()) offset.x = vr.xMax() - mx.x;
  }
  if (vertical) {
    if (mx.y < vr.yMax()) offset.y = vr.yMax() - mx.y;
    else if (mn.y > vr.yMin()) offset.y = vr.yMin() - mn.y;
  }
  return offset;
}

// Every drag, wheel and glide move ends here: a locked axis keeps its current value, and listeners
// hear only of an actual change.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p.x != cur.x || p.y != cur.y) {
    c->set_anchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
  }
}

float ScrollRect::NormalizedOf(int axis) const {
  RectTransform* view = ViewRect();
  if (!view || !content) return 0.0f;
  Rect vr = view->rect();
  Rect cb = ContentBounds();
  float viewMin = axis == 0 ? vr.x : vr.y, viewSize = axis == 0 ? vr.width : vr.height;
  float cMin = axis == 0 ? cb.x : cb.y, cSize = axis == 0 ? cb.width : cb.height;
  // With nothing hidden the division below would be by about zero, so the answer is just which
  // side of the view the bounds start on.
  if (cSize <= viewSize + 1e-4f) return viewMin > cMin + 1e-4f ? 1.0f : 0.0f;
  // A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25.
  return (viewMin - cMin) / (cSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOf(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOf(1); }

// The axes are applied one after the other, so listeners may be invoked twice, the first time with
// only x changed.
void ScrollRect::set_normalizedPosition(const Vector2& v) {
  SetNormalized(v.x, 0);
  SetNormalized(v.y, 1);
}

void ScrollRect::SetNormalized(float v, int axis) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.get();
  if (!view || !c) return;
  Rect vr = view->rect();
  Rect cb = ContentBounds();
  float viewMin = axis == 0 ? vr.x : vr.y, viewSize = axis == 0 ? vr.width : vr.height;
  float cMin = axis == 0 ? cb.x : cb.y, cSize = axis == 0 ? cb.width : cb.height;
  float hidden = cSize - viewSize;
  // The inverse of NormalizedOf: for v = 0.25, 200 units hidden and a view starting at 0, the
  // content must start at -50. v is not clamped, so values outside 0..1 move the content past the
  // edge.
  float wantMin = viewMin - v * hidden;
  float shift = wantMin - cMin;
  if (std::fabs(shift) < 1e-4f) return;
  Vector2 p = c->anchoredPosition();
  p[axis] += shift;
  c->set_anchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // Pressing down on gliding content stops it, even if no drag follows.
  if (e.button == PointerEventData::InputButton::Left) _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* view = ViewRect();
  if (!view || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), local)) return;
  // OnDrag measures from these two fixed points rather than from the previous event, so clamping
  // or resistance on the way does not add up to a drift from the pointer.
  _pointerStart = local;
  _contentStart = content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* view = ViewRect();
  if (!view || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), local)) return;
  Vector2 position = _contentStart + (local - _pointerStart);
  // The bounds describe the content where it is now, so the wanted position is passed as a
  // difference from the current one.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  if (movementType == MovementType::Clamped) {
    position = position + offset;
  } else if (movementType == MovementType::Elastic) {
    Rect vr = view->rect();
    // Overshoot grows ever slower with distance.
    auto rubber = [](float over, float size) {
      // For a view size of 100, an overshoot of 100 shows as about 35.5; the result approaches the
      // view size but does not reach it.
      return (1.0f - 1.0f / (std::fabs(over) * 0.55f / size + 1.0f)) * size * Mathf::Sign(over);
    };
    // Adding the offset puts the content at the edge; subtracting the damped offset lets it out
    // again, on the side it was pulled to.
    if (offset.x != 0.0f) position.x = position.x + offset.x - rubber(offset.x, vr.width);
    if (offset.y != 0.0f) position.y = position.y + offset.y - rubber(offset.y, vr.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  Vector2 delta = e.scrollDelta * scrollSensitivity;
  delta.y = -delta.y;
  // A mostly sideways wheel movement also drives a view that scrolls only vertically.
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  Vector2 position = content->anchoredPosition() + Vector2(delta.x, -delta.y);
  // Only Clamped is corrected at once; an Elastic overshoot is left for LateUpdate to pull back.
  if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2());
  if (!_dragging && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || _velocity.sqrMagnitude() > 0.0f)) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = _velocity[a];
        float target = position[a] + offset[a];
        // SmoothDamp updates `speed`, which carries the spring's motion into the next frame. It
        // closes in ever more slowly, so the last half unit is snapped.
        position[a] = Mathf::SmoothDamp(position[a], target, speed, elasticity, dt);
        if (std::fabs(position[a] - target) < 0.5f) {
          position[a] = target;
          speed = 0.0f;
        }
        _velocity[a] = speed;
      } else if (inertia) {
        // The power makes the decay independent of frame rate: at 0.135, two steps of 0.5 s keep
        // about 0.367 each, together 0.135. Speeds below 1 unit per second are cut to zero so the
        // glide ends.
        _velocity[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(_velocity[a]) < 1.0f) _velocity[a] = 0.0f;
        position[a] += _velocity[a] * dt;
      } else {
        _velocity[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      position = position + CalculateOffset(position - c->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
  }
  if (_dragging && inertia && dt > 0.0f) {
    Vector2 now = c->anchoredPosition();
    Vector2 v = (now - _prevPosition) / dt;
    // The blend smooths uneven pointer movement: a frame of 0.02 s takes 20% of the new speed, and
    // frames of 0.1 s or longer take all of it.
    _velocity = Vector2::LerpUnclamped(_velocity, v, std::min(1.0f, dt * 10.0f));
  }
  // Recorded last and also outside drags, so the first frame of a drag does not measure from a
  // stale position.
  _prevPosition = c->anchoredPosition();
}

}  // namespace engine
