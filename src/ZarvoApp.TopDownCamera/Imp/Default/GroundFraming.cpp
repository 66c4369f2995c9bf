#include "ZarvoApp.TopDownCamera/Imp/Default/GroundFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ZarvoApp::TopDownCamera::Imp::Default {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Vector3 GroundUnder(const CameraPose& pose, float fov, Vector2 viewport) {
  const float t = std::tan(fov * 0.5f * kDegToRad);
  const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  const Vector3 dir = pose.forward + pose.right * (nx * t * pose.aspect) + pose.up * (ny * t);
  if (dir.y >= -1e-6f) return Vector3(pose.offset.x, 0.0f, pose.offset.z);
  const float d = -pose.offset.y / dir.y;
  Vector3 hit = pose.offset + dir * d;
  hit.y = 0.0f;
  return hit;
}

Vector3 RigShowing(const CameraPose& pose, float fov, Vector2 viewport, const Vector3& ground) {
  Vector3 rig = ground - GroundUnder(pose, fov, viewport);
  rig.y = 0.0f;
  return rig;
}

namespace {
/// The tangents of the half angles (vertical, and horizontal over the aspect) that just reach the
/// rectangle's corners; false when a corner lies behind the camera.
bool CornerNeeds(const CameraPose& pose, const Vector3& rig, Vector2 min, Vector2 max, float& vertical, float& across) {
  const Vector3 eye = rig + pose.offset;
  vertical = across = 0.0f;
  const std::array<Vector2, 4> corners{Vector2(min.x, min.y), Vector2(max.x, min.y), Vector2(min.x, max.y),
                                       Vector2(max.x, max.y)};
  for (const Vector2& c : corners) {
    const Vector3 v = Vector3(c.x, 0.0f, c.y) - eye;
    const float z = Vector3::Dot(v, pose.forward);
    if (z <= 1e-4f) return false;
    vertical = std::max(vertical, std::fabs(Vector3::Dot(v, pose.up)) / z);
    across = std::max(across, std::fabs(Vector3::Dot(v, pose.right)) / (z * pose.aspect));
  }
  return true;
}
}  // namespace

float FovShowing(const CameraPose& pose, const Vector3& rig, Vector2 min, Vector2 max) {
  if (max.x <= min.x || max.y <= min.y) return 0.0f;
  float vertical = 0.0f, across = 0.0f;
  if (!CornerNeeds(pose, rig, min, max, vertical, across)) return 179.0f;
  return 2.0f * std::atan(std::max(vertical, across)) / kDegToRad;
}

float FovFilling(const CameraPose& pose, const Vector3& rig, Vector2 min, Vector2 max) {
  if (max.x <= min.x || max.y <= min.y) return 0.0f;
  // The view lies inside the rectangle across (every screen corner's ground within its x range)
  // or along (within its z range); it only grows with the field of view, so halve the interval.
  auto fills = [&](float fov) {
    const float t = std::tan(fov * 0.5f * kDegToRad);
    bool across = true, along = true;
    for (Vector2 vp : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
      const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
      const Vector3 dir = pose.forward + pose.right * (nx * t * pose.aspect) + pose.up * (ny * t);
      if (dir.y >= -1e-6f) return false;  // that corner sees the sky
      const Vector3 g = rig + GroundUnder(pose, fov, vp);
      across = across && g.x >= min.x - 1e-3f && g.x <= max.x + 1e-3f;
      along = along && g.z >= min.y - 1e-3f && g.z <= max.y + 1e-3f;
    }
    return across || along;
  };
  float lo = 0.1f, hi = 179.0f;
  if (!fills(lo)) return 0.0f;
  for (int i = 0; i < 40; ++i) {
    const float mid = (lo + hi) * 0.5f;
    if (fills(mid)) lo = mid;
    else hi = mid;
  }
  return lo;
}

Vector2 FreeViewportCentre(const engine::Rect& blocked, Vector2 screen) {
  const Vector2 centre(0.5f, 0.5f);
  if (blocked.width <= 0.0f || blocked.height <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return centre;
  const float x0 = std::clamp(blocked.xMin(), 0.0f, screen.x), x1 = std::clamp(blocked.xMax(), 0.0f, screen.x);
  const float y0 = std::clamp(blocked.yMin(), 0.0f, screen.y), y1 = std::clamp(blocked.yMax(), 0.0f, screen.y);
  struct Strip {
    float area;
    Vector2 centre;  // pixels
  };
  const std::array<Strip, 4> strips{
      Strip{x0 * screen.y, Vector2(x0 * 0.5f, screen.y * 0.5f)},                            // left
      Strip{(screen.x - x1) * screen.y, Vector2((x1 + screen.x) * 0.5f, screen.y * 0.5f)},  // right
      Strip{y0 * screen.x, Vector2(screen.x * 0.5f, y0 * 0.5f)},                            // below
      Strip{(screen.y - y1) * screen.x, Vector2(screen.x * 0.5f, (y1 + screen.y) * 0.5f)},  // above
  };
  const Strip* best = &strips[0];
  for (const Strip& s : strips)
    if (s.area > best->area) best = &s;
  if (best->area <= 0.0f) return centre;
  return Vector2(best->centre.x / screen.x, best->centre.y / screen.y);
}

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
