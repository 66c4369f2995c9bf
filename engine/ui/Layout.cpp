/*
 * Sizes and places the children of layout groups in a RectTransform tree. Placement runs
 * downwards: LayoutTree lets a fitter size its object, then the group place its children, then
 * visits those children. Measuring runs the other way: GroupSizes asks ChildSizes, which goes
 * through ElementSizes and ContentSizes back to GroupSizes for nested groups. No size is cached,
 * so each level measures its subtree again. Axis 0 is horizontal and comes first, because the
 * height of a text depends on its width.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Number of enabled layout components of the three kinds, behind anyLayoutActive. It is right only
// while each OnEnable is paired with one OnDisable.
int g_activeLayoutComponents = 0;

HorizontalOrVerticalLayoutGroup* GroupOf(const GameObject* go) {
  auto* g = go->GetComponent<HorizontalOrVerticalLayoutGroup>();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}

LayoutElement* ElementOf(const GameObject* go) {
  auto* e = go->GetComponent<LayoutElement>();
  return e && e->isActiveAndEnabled() ? e : nullptr;
}

// Leaves the object out of its parent's group only. LayoutTree does not ask this, so an active
// child with ignoreLayout still lays out its own children.
bool Ignored(const RectTransform* r) {
  if (!r->gameObject()->activeInHierarchy()) return true;
  LayoutElement* e = ElementOf(r->gameObject());
  return e && e->ignoreLayout;
}

/// Calls fn(child) for the children a group lays out, in order (no allocation: runs each frame).
template <class Fn>
void ForEachLayoutChild(const RectTransform& parent, bool reverse, Fn&& fn) {
  const auto& kids = parent.children();
  size_t n = kids.size();
  for (size_t k = 0; k < n; ++k) {
    Transform* c = kids[reverse ? n - 1 - k : k];
    if (auto* r = dynamic_cast<RectTransform*>(c); r && !Ignored(r)) fn(r);
  }
}

// min and preferred are lengths; flexible is a weight for sharing spare room.
struct Sizes {
  float min = 0, preferred = 0, flexible = 0;
};

// Declared early because ContentSizes and GroupSizes call each other.
Sizes GroupSizes(const HorizontalOrVerticalLayoutGroup& g, const RectTransform& rect, int axis);

/// The element's own sizes, before a LayoutElement's overrides.
Sizes ContentSizes(const RectTransform& rect, int axis) {
  const GameObject* go = rect.gameObject();
  // The group wins over an Image on the same object, so a panel is sized by its children and not
  // by its background sprite.
  if (auto* g = GroupOf(go)) return GroupSizes(*g, rect, axis);
  if (auto* img = go->GetComponent<Image>(); img && img->isActiveAndEnabled() && img->activeSprite() &&
                                              (img->type == Image::Type::Simple || img->type == Image::Type::Filled)) {
    Rect r = img->activeSprite()->textureRect();
    // Same scale as Image::SetNativeSize: at 200 pixels per unit a sprite 64 pixels wide prefers
    // 32.
    float ppu = img->activeSprite()->pixelsPerUnit > 0 ? img->activeSprite()->pixelsPerUnit / 100.0f : 1.0f;
    return {0.0f, (axis == 0 ? r.width : r.height) / ppu, 0.0f};
  }
  if (auto* text = go->GetComponent<Text>(); text && text->isActiveAndEnabled()) {
    // Height is measured at the rectangle's present width, so the width has to be set before axis
    // 1 is asked for.
    Vector2 s = text->Measure(axis == 1 ? rect.rect().width : 0.0f);
    return {0.0f, axis == 0 ? s.x : s.y, 0.0f};
  }
  return {};
}

Sizes ElementSizes(const RectTransform& rect, int axis) {
  Sizes s = ContentSizes(rect, axis);
  if (LayoutElement* e = ElementOf(rect.gameObject())) {
    float mn = axis == 0 ? e->minWidth : e->minHeight;
    float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    // A negative LayoutElement value means not set and keeps the content's size.
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  // Keeps preferred >= min, which the std::clamp call in SetLayout needs for valid bounds.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

/// A child's sizes as its group sees them.
Sizes ChildSizes(const HorizontalOrVerticalLayoutGroup& g, const RectTransform& child, int axis) {
  bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  Sizes s;
  if (control) {
    s = ElementSizes(child, axis);
  } else {
    float size = axis == 0 ? child.rect().width : child.rect().height;
    // With min equal to preferred, a child the group does not control is never shrunk.
    s = {size, size, 0.0f};
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

Sizes GroupSizes(const HorizontalOrVerticalLayoutGroup& g, const RectTransform& rect, int axis) {
  // True when axis is the one the children are lined up on; on the other axis the largest child
  // decides.
  bool along = (axis == 1) == g.isVertical();
  float pad = axis == 0 ? static_cast<float>(g.padding.left + g.padding.right)
                        : static_cast<float>(g.padding.top + g.padding.bottom);
  Sizes total;
  int i = 0;
  ForEachLayoutChild(rect, false, [&](RectTransform* child) {
    Sizes c = ChildSizes(g, *child, axis);
    if (along) {
      // Gaps stand between children only. Preferred sizes 100 and 50 with spacing 10 and padding 5
      // + 5 total 170 along the axis and 110 across it.
      float gap = i++ > 0 ? g.spacing : 0.0f;
      total.min += c.min + gap;
      total.preferred += c.preferred + gap;
      total.flexible += c.flexible;
    } else {
      total.min = std::max(total.min, c.min);
      total.preferred = std::max(total.preferred, c.preferred);
      total.flexible = std::max(total.flexible, c.flexible);
    }
  });
  total.min += pad;
  total.preferred = std::max(total.preferred + pad, total.min);
  return total;
}

/// Puts `child` at `pos` (from the parent's left or top edge, inside its rectangle) with `size`.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  // Anchored to the top-left corner of the parent.
  amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.set_anchorMin(amin);
  child.set_anchorMax(amax);
  Vector2 sd = child.sizeDelta();
  // With both anchors on one point, sizeDelta is the size itself.
  sd[axis] = size;
  child.set_sizeDelta(sd);
  Vector2 ap = child.anchoredPosition();
  Vector2 pivot = child.pivot();
  // anchoredPosition locates the pivot, and y points up while pos counts down from the top. For
  // pos 10, size 40 and pivot 0.5 this gives 30 on x and -30 on y.
  ap[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
  child.set_anchoredPosition(ap);
}

float AlignmentOnAxis(TextAnchor a, int axis) {
  int i = static_cast<int>(a);
  // The enum is read as a 3 by 3 grid in rows from the top: value 5 is column 2, row 1, giving 1.0
  // across and 0.5 down. The integer division must come before the cast.
  return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

void LayoutTree(RectTransform* r) {
  if (!r->gameObject()->activeInHierarchy()) return;
  // The fitter goes before the group, which reads the rectangle the fitter has just set.
  if (auto* f = r->gameObject()->GetComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled()) f->SetLayout();
  if (auto* g = GroupOf(r->gameObject())) g->SetLayout();
  for (Transform* c : r->children())
    if (auto* cr = dynamic_cast<RectTransform*>(c)) LayoutTree(cr);
}

}  // namespace

// ---- components ----

void LayoutElement::OnEnable() { ++g_activeLayoutComponents; }
// A subclass that overrides these hooks must call them, or the count drifts.
void LayoutElement::OnDisable() { --g_activeLayoutComponents; }
void HorizontalOrVerticalLayoutGroup::OnEnable() { ++g_activeLayoutComponents; }
void HorizontalOrVerticalLayoutGroup::OnDisable() { --g_activeLayoutComponents; }
void ContentSizeFitter::OnEnable() { ++g_activeLayoutComponents; }
void ContentSizeFitter::OnDisable() { --g_activeLayoutComponents; }

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect) return;
  Rect r = rect->rect();
  for (int axis = 0; axis < 2; ++axis) {
    bool along = (axis == 1) == isVertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float size = axis == 0 ? r.width : r.height;
    float padStart = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    float inner = size - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    float align = AlignmentOnAxis(childAlignment, axis);
    if (!along) {
      ForEachLayoutChild(*rect, reverseArrangement, [&](RectTransform* c) {
        Sizes s = ChildSizes(*this, *c, axis);
        // Without flexibility the child takes the inner size held between min and preferred; with
        // it, the child fills the inner size but never drops below min. For inner 200, min 50 and
        // preferred 120 that is 120 or 200.
        float childSize = control ? std::clamp(inner, s.min, s.flexible > 0 ? std::max(inner, s.min) : s.preferred)
                                  : (axis == 0 ? c->rect().width : c->rect().height);
        SetChildAlongAxis(*c, axis, padStart + (inner - childSize) * align, childSize);
      });
      continue;
    }
    Sizes total = GroupSizes(*this, *rect, axis);
    float pad = axis == 0 ? static_cast<float>(padding.left + padding.right) : static_cast<float>(padding.top + padding.bottom);
    // Padding is already taken out of inner, so it leaves the totals too; the gaps stay in both.
    float minT = total.min - pad, prefT = total.preferred - pad;
    float pos = padStart;
    // Shrink from preferred towards min when short of room; share extra room by flexibility.
    float shrink = 1.0f, extraPerFlex = 0.0f;
    // For minT 100, prefT 200 and inner 150, shrink is 0.5 and a child with min 40 and preferred
    // 80 gets 60. Below minT it stays 0 and the children overflow. With inner 300 and a total
    // flexible of 2, each unit of weight adds 50. Alignment moves the whole row only when no child
    // is flexible.
    if (inner < prefT) shrink = prefT > minT ? std::clamp((inner - minT) / (prefT - minT), 0.0f, 1.0f) : 0.0f;
    else if (total.flexible > 0.0f) extraPerFlex = (inner - prefT) / total.flexible;
    else pos += (inner - prefT) * align;
    ForEachLayoutChild(*rect, reverseArrangement, [&](RectTransform* c) {
      Sizes s = ChildSizes(*this, *c, axis);
      float childSize = s.min + (s.preferred - s.min) * shrink + s.flexible * extraPerFlex;
      if (!control) {
        float own = axis == 0 ? c->rect().width : c->rect().height;
        // The child keeps its own size and is aligned inside its slot: own 60 in a slot of 100 at
        // align 0.5 starts 20 further on.
        SetChildAlongAxis(*c, axis, pos + (childSize - own) * align, own);
      } else {
        SetChildAlongAxis(*c, axis, pos, childSize);
      }
      // Advances by the slot, not by the child's own size, so expanded slots stay evenly spread.
      pos += childSize + spacing;
    });
  }
}

void ContentSizeFitter::SetLayout() {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect) return;
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    // Set inside the loop so that the vertical pass measures text at the new width.
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

// ---- utilities ----

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis) { return ElementSizes(rect, axis).min; }
float GetPreferredSize(const RectTransform& rect, int axis) { return ElementSizes(rect, axis).preferred; }
float GetFlexibleSize(const RectTransform& rect, int axis) { return ElementSizes(rect, axis).flexible; }
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Covers root and what lies below it; groups above root are not laid out again. A null root does
// nothing.
void ForceRebuildLayoutImmediate(RectTransform* root) {
  if (root) LayoutTree(root);
}
bool anyLayoutActive() { return g_activeLayoutComponents > 0; }
}  // namespace LayoutRebuilder

}  // namespace engine
