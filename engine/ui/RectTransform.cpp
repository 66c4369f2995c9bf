/*
 * Derives rectangles and anchored positions from anchors, pivot, size delta and the stored local
 * position. An anchored position is never stored: it is the local position minus the anchor
 * reference point, so a change to the geometry would silently shift it. The setters for anchors,
 * pivot and size therefore go through ChangeGeometry, which records anchored positions before the
 * change and writes matching local positions afterwards. The utility functions at the end map
 * screen points onto a rectangle's plane and world points back to the screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/Camera.h"

#include <vector>

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name));
  auto* rt = go->ReplaceTransform<RectTransform>();
  int32_t ui = ProjectSettings::NameToLayer("UI");
  // Layer 5 is the fallback when the lookup by name gives a negative index.
  go->set_layer(ui >= 0 ? ui : 5);
  if (parent) rt->SetParent(parent, false);
  return rt;
}

// A parent that is a plain Transform counts the same as no parent: both yield the default Rect.
Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect{};
}

// The pivot picks the point between the two anchors. With a parent from x = -100 to 100, anchors 0
// and 1 and pivot 0.25, the fraction is 0.25 and the reference x is -50.
Vector2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  Vector2 a = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// A parent width of 200 with anchors 0.25 and 0.75 and a size delta of 20 gives 100 + 20 = 120;
// pivot 0.5 then puts x at -60. The size turns negative when a negative delta outweighs the
// anchored span.
Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  Vector2 size = Vector2(pr.width, pr.height) * (_anchorMax - _anchorMin) + _sizeDelta;
  return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = localPosition();
  return Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::set_anchoredPosition(const Vector2& v) {
  Vector2 p = AnchorReference() + v;
  Vector3 lp = localPosition();
  set_localPosition({p.x, p.y, lp.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(const Vector3& v) {
  Vector2 p = AnchorReference() + Vector2(v.x, v.y);
  set_localPosition({p.x, p.y, v.z});
}

// Size, anchors and pivot move the anchor reference points of this node and of the nodes below;
// their anchored positions are what the layout keeps.
template <class Fn>
void RectTransform::ChangeGeometry(Fn&& change) {
  struct Kept {
    RectTransform* rt;
    Vector2 anchored;
  };
  // Shared by all calls on the thread so its capacity is reused; each call owns only the entries
  // from `base` upwards and trims back to it at the end.
  thread_local std::vector<Kept> kept;
  size_t base = kept.size();  // re-entrant: a nested change appends after ours
  kept.push_back({this, anchoredPosition()});
  // The list grows while it is walked, which visits the whole subtree level by level. Indices are
  // needed because push_back may reallocate. The descent stops at a child that is not a
  // RectTransform, since nothing below it measures against this rectangle.
  for (size_t i = base; i < kept.size(); ++i)
    for (Transform* c : kept[i].rt->children())
      if (auto* crt = dynamic_cast<RectTransform*>(c)) kept.push_back({crt, crt->anchoredPosition()});
  // Must run after the whole subtree is recorded, because anchoredPosition() is computed from the
  // current geometry.
  change();
  // Rectangles do not depend on local positions, so writing one entry does not disturb the
  // reference point of another.
  for (size_t i = base; i < kept.size(); ++i) {
    RectTransform* rt = kept[i].rt;
    Vector2 p = rt->AnchorReference() + kept[i].anchored;
    Vector3 lp = rt->localPosition();
    if (lp.x != p.x || lp.y != p.y) rt->set_localPosition({p.x, p.y, lp.z});
  }
  kept.resize(base);
}

void RectTransform::set_anchorMin(const Vector2& v) {
  if (v == _anchorMin) return;
  ChangeGeometry([&] { _anchorMin = v; });
}
void RectTransform::set_anchorMax(const Vector2& v) {
  if (v == _anchorMax) return;
  ChangeGeometry([&] { _anchorMax = v; });
}
void RectTransform::set_pivot(const Vector2& v) {
  if (v == _pivot) return;
  ChangeGeometry([&] { _pivot = v; });
}
void RectTransform::set_sizeDelta(const Vector2& v) {
  if (v == _sizeDelta) return;
  ChangeGeometry([&] { _sizeDelta = v; });
}

void RectTransform::set_offsetMin(const Vector2& v) {
  Vector2 offset = v - offsetMin();
  Vector2 sd = _sizeDelta - offset;
  Vector2 ap = anchoredPosition() + Vector2(offset * (Vector2::one() - _pivot));
  set_sizeDelta(sd);
  set_anchoredPosition(ap);
}

// The mirror case: the lower-left corner stays, so 10 more at pivot 0.5 grows the size by 10 and
// shifts the pivot by 5.
void RectTransform::set_offsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  Vector2 sd = _sizeDelta + offset;
  Vector2 ap = anchoredPosition() + Vector2(offset * _pivot);
  set_sizeDelta(sd);
  set_anchoredPosition(ap);
}

// Solves the size formula of rect() for the delta: a size of 150 in a parent of 200 with anchors 0
// and 1 needs a delta of -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Rect pr = ParentRect();
  float parentSize = i == 0 ? pr.width : pr.height;
  Vector2 sd = _sizeDelta;
  sd[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
  set_sizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  for (auto& p : c) p = TransformPoint(p);
  return c;
}

// For a rotated rectangle this is larger than the rectangle itself: a square of side 100 turned by
// 45 degrees gives about 141 by 141.
Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
  Vector3 normal = rect.rotation() * Vector3::forward();
  Plane plane(normal, rect.position());
  Vector3 hit;
  if (camera) {
    Ray ray = camera->ScreenPointToRay(screenPoint);
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    hit = ray.GetPoint(enter);
  } else {
    // Overlay: the line along +Z through the pixel, in either direction.
    float denom = normal.z;
    // An edge-on plane has no single point under the pixel, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    // Moving by t along Z changes the signed plane distance by t * denom, so this t brings it to
    // zero.
    float t = -plane.GetDistanceToPoint(origin) / denom;
    hit = origin + Vector3(0, 0, t);
  }
  Vector3 local = rect.InverseTransformPoint(hit);
  localPoint = {local.x, local.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace RectTransformUtility

}  // namespace engine
