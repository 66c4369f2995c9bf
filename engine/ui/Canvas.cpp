/*
 * Lays root screen-space canvases over the screen and works out the order in which canvases and
 * their graphics draw. Enabled canvases register in a shared list, which the draw-order collectors
 * filter and sort before walking each sorting root's subtree. Placement is refreshed on enable, in
 * LateUpdate and again before graphics are collected, and redone only if scale, screen size or
 * position changed. Questions about scale and event camera are answered by the root canvas, so
 * nested canvases inherit its answers.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Non-owning, in enable order; OnDisable must remove the entry or the collectors would follow a
// stale pointer.
std::vector<Canvas*> g_canvases;

// The search starts at the parent object so that a canvas doesn't find itself.
Canvas* ParentCanvas(const Canvas* c) {
  Transform* p = c->transform()->parent();
  return p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

// Appends parents before children, which is the draw order. isRoot exempts the starting object
// from the canvas test; without it an overriding canvas would exclude its own graphics.
void Visit(const GameObject* go, bool isRoot, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy()) return;
  if (!isRoot)
    if (auto* c = go->GetComponent<Canvas>(); c && (!c->enabled() || c->overrideSorting)) return;
  for (auto& comp : go->components())
    if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : go->transform()->children()) Visit(child->gameObject(), false, out);
}
}  // namespace

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = ParentCanvas(c)) c = p;
  return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  // For root A > overriding B > plain C, both C and B give B, while A gives itself.
  while (!c->overrideSorting) {
    Canvas* p = ParentCanvas(c);
    if (!p) break;
    c = p;
  }
  return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (!root->isScreenSpace()) return 1.0f;
  auto* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  // Null means screen pixels serve directly as world coordinates, as both screen-space modes are
  // laid out in pixels.
  if (root->isScreenSpace()) return nullptr;
  if (Camera* c = root->worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::Refresh() {
  if (!isScreenSpace() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float scale = scaleFactor();
  int w = Screen::width(), h = Screen::height();
  Vector3 centre(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f);
  // Position is compared too, because a moved parent shifts the canvas without changing scale or
  // screen size.
  if (scale == _laidScale && w == _laidWidth && h == _laidHeight && Vector3::Distance(rt->position(), centre) < 1e-3f)
    return;
  _laidScale = scale;
  _laidWidth = w;
  _laidHeight = h;
  // The root covers the screen whatever its parents do: world units below it are pixels.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0.5f, 0.5f});
  // With a 1600x1200 screen and scale 2 the size is 800x600 units, which the scale turns back into
  // 1600x1200 pixels.
  rt->set_sizeDelta({static_cast<float>(w) / scale, static_cast<float>(h) / scale});
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
  auto safe = [](float s) { return std::fabs(s) > 1e-6f ? s : 1.0f; };
  // Dividing cancels the parents' scale: under a parent scaled 0.5, scale 2 needs a local 4. A
  // near-zero parent axis counts as 1 to avoid dividing by zero.
  rt->set_localScale({scale / safe(parentScale.x), scale / safe(parentScale.y), scale / safe(parentScale.z)});
  rt->set_rotation(Quaternion::identity());
  rt->set_position(centre);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  if (!isActiveAndEnabled()) return;
  Visit(gameObject(), true, out);
}

void Canvas::CollectSortingRoots(std::vector<Canvas*>& out) {
  out.clear();  // keeps its capacity
  for (Canvas* c : g_canvases) {
    if (!c->isActiveAndEnabled()) continue;
    bool root = c->isRootCanvas();
    if (!root && !c->overrideSorting) continue;
    bool hidden = false;
    // A canvas's own enabled state says nothing of canvases above it, so a disabled ancestor has
    // to be looked for here.
    for (Canvas* p = ParentCanvas(c); p && !hidden; p = ParentCanvas(p)) hidden = !p->enabled();
    if (!hidden) out.push_back(c);
  }
  // World and camera canvases first, then overlay; each by sorting order (ties: enable order).
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // The root's mode decides, not the nested canvas's own. An overlay canvas with order -5 still
    // draws after a world canvas with order 10.
    int ca = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    int cb = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    if (ca != cb) return ca < cb;
    return a->sortingOrder < b->sortingOrder;
  });
}

void Canvas::CollectGraphicsInDrawOrder(std::vector<Graphic*>& out) {
  out.clear();
  thread_local std::vector<Canvas*> roots;  // reused: the renderer asks every frame
  CollectSortingRoots(roots);
  for (Canvas* c : roots) {
    c->rootCanvas()->Refresh();
    c->CollectGraphics(out);
  }
}

const std::vector<Canvas*>& Canvas::activeCanvases() { return g_canvases; }

void Canvas::OnEnable() {
  g_canvases.push_back(this);
  // Computed scales are positive, so -1 forces the next Refresh to lay the canvas out.
  _laidScale = -1.0f;
  Refresh();
}

void Canvas::OnDisable() { std::erase(g_canvases, this); }

void Canvas::LateUpdate() {
  Refresh();
  // Layout before the frame is drawn; root canvases cover their nested ones.
  if (LayoutRebuilder::anyLayoutActive() && isRootCanvas()) LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // Keeps the divisions and logarithms below defined.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f)
    return 1.0f;
  float rw = screenWidth / referenceResolution.x;
  float rh = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rw, rh);
    case ScreenMatchMode::Shrink: return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      float logW = std::log2(rw), logH = std::log2(rh);
      // Ratios 2 and 0.5 at m = 0.5 have logs 1 and -1, which blend to 0 and give factor 1; a
      // plain average would give 1.25.
      return std::pow(2.0f, logW + (logH - logW) * m);
    }
  }
}

}  // namespace engine
