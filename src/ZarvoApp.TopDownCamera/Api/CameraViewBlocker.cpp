/*
 * Keeps one shared list of the enabled blockers and merges their screen rectangles into a single
 * bounding box on request. Enabling and disabling change the list before the event is raised, so a
 * handler that reads the list or the box sees the new state.
 */
#include "ZarvoApp.TopDownCamera/Api/CameraViewBlocker.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace ZarvoApp::TopDownCamera::Api {

namespace {
std::vector<CameraViewBlocker*>& List() {
  static std::vector<CameraViewBlocker*> list;
  return list;
}
}  // namespace

const std::vector<CameraViewBlocker*>& CameraViewBlocker::Active() { return List(); }

engine::Event<>& CameraViewBlocker::OnChanged() {
  static engine::Event<> changed;
  return changed;
}

engine::Rect CameraViewBlocker::ScreenRect() const {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();  // screen pixels under an overlay canvas
  // Taking the minimum and maximum over the corners keeps width and height from going negative,
  // even for a rotated or mirrored rectangle.
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect CameraViewBlocker::BlockedScreenRect() {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const CameraViewBlocker* b : List()) {
    const engine::Rect r = b->ScreenRect();
    // A blocker without a RectTransform yields an empty rectangle; merging it would stretch the
    // box to (0, 0).
    if (r.width <= 0.0f || r.height <= 0.0f) continue;
    // The first usable rectangle seeds the box, as the initial zeros are no real edges. Spans
    // 100..200 and 300..400 in x then give 100..400, gap included.
    if (!any) {
      x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
      any = true;
      continue;
    }
    x0 = std::min(x0, r.xMin()), y0 = std::min(y0, r.yMin()), x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
  }
  return any ? engine::Rect{x0, y0, x1 - x0, y1 - y0} : engine::Rect{};
}

void CameraViewBlocker::OnEnable() {
  List().push_back(this);
  OnChanged().Invoke();
}

void CameraViewBlocker::OnDisable() {
  std::erase(List(), this);
  OnChanged().Invoke();
}

}  // namespace ZarvoApp::TopDownCamera::Api
