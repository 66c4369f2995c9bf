/*
 * Relates screen points to the ground plane y = 0 for a camera held at a fixed tilt, and derives
 * rig places and fields of view from that. The shared basis is one ray: the forward axis plus the
 * right and up axes scaled by the screen point and the tangent of half the field of view.
 * FovShowing solves for the angle directly, while FovFilling and FovFraming halve an interval,
 * which relies on their tests changing outcome once as the view widens. No state is kept between
 * calls.
 */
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
  // Viewport 0..1 becomes -1..1 about the screen's centre, so (0.5, 0.5) leaves the ray along
  // forward.
  const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  const Vector3 dir = pose.forward + pose.right * (nx * t * pose.aspect) + pose.up * (ny * t);
  // A level or rising ray has no ground ahead; testing it first also keeps the division below away
  // from zero.
  if (dir.y >= -1e-6f) return Vector3(pose.offset.x, 0.0f, pose.offset.z);
  // A multiple of dir, which is not unit length, rather than metres: height 10 and dir.y -0.5 give
  // 20.
  const float d = -pose.offset.y / dir.y;
  Vector3 hit = pose.offset + dir * d;
  hit.y = 0.0f;
  return hit;
}

Vector3 RigShowing(const CameraPose& pose, float fov, Vector2 viewport, const Vector3& ground) {
  // GroundUnder is relative to the rig, so subtracting it suffices: ground x 5 seen 2 from the rig
  // puts the rig at x 3.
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
    // At zero or negative depth the ratios below would be meaningless yet could still look like a
    // small angle.
    if (z <= 1e-4f) return false;
    vertical = std::max(vertical, std::fabs(Vector3::Dot(v, pose.up)) / z);
    // Dividing by the aspect makes this comparable with the vertical tangent: 4 m sideways at
    // depth 2 and aspect 2 gives 1, which is 90 degrees.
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
      // Must come before GroundUnder, whose fallback point below the camera could pass as inside
      // the rectangle.
      if (dir.y >= -1e-6f) return false;  // that corner sees the sky
      const Vector3 g = rig + GroundUnder(pose, fov, vp);
      across = across && g.x >= min.x - 1e-3f && g.x <= max.x + 1e-3f;
      along = along && g.z >= min.y - 1e-3f && g.z <= max.y + 1e-3f;
    }
    return across || along;
  };
  float lo = 0.1f, hi = 179.0f;
  if (!fills(lo)) return 0.0f;
  // lo holds a value that passed throughout, so the result itself fills; the fixed count ends the
  // loop whatever the rounding.
  for (int i = 0; i < 40; ++i) {
    const float mid = (lo + hi) * 0.5f;
    if (fills(mid)) lo = mid;
    else hi = mid;
  }
  return lo;
}

engine::Rect FreeViewportRect(const engine::Rect& blocked, Vector2 screen) {
  const engine::Rect whole{0.0f, 0.0f, 1.0f, 1.0f};
  if (blocked.width <= 0.0f || blocked.height <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return whole;
  // Clamping drops any part of the blocked rectangle off the screen, so no strip gets a negative
  // size.
  const float x0 = std::clamp(blocked.xMin(), 0.0f, screen.x), x1 = std::clamp(blocked.xMax(), 0.0f, screen.x);
  const float y0 = std::clamp(blocked.yMin(), 0.0f, screen.y), y1 = std::clamp(blocked.yMax(), 0.0f, screen.y);
  // In pixels: left, right, below, above the blocked rectangle.
  const std::array<engine::Rect, 4> strips{engine::Rect{0.0f, 0.0f, x0, screen.y}, engine::Rect{x1, 0.0f, screen.x - x1, screen.y},
                                           engine::Rect{0.0f, 0.0f, screen.x, y0}, engine::Rect{0.0f, y1, screen.x, screen.y - y1}};
  // On a tie the earlier strip stays. With a 1000 by 500 screen blocked from x 600 to the right
  // edge, the left strip wins and the result is (0, 0, 0.6, 1).
  const engine::Rect* best = &strips[0];
  for (const engine::Rect& s : strips)
    if (s.width * s.height > best->width * best->height) best = &s;
  if (best->width * best->height <= 0.0f) return whole;
  return engine::Rect{best->x / screen.x, best->y / screen.y, best->width / screen.x, best->height / screen.y};
}

Vector2 FreeViewportCentre(const engine::Rect& blocked, Vector2 screen) {
  const engine::Rect r = FreeViewportRect(blocked, screen);
  return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

bool ViewportOfGround(const CameraPose& pose, const Vector3& rig, float fov, const Vector3& ground, Vector2& viewport) {
  const Vector3 v = ground - (rig + pose.offset);
  const float z = Vector3::Dot(v, pose.forward);
  // On this path viewport is left unwritten.
  if (z <= 1e-4f) return false;
  const float t = std::tan(fov * 0.5f * kDegToRad);
  // The inverse of GroundUnder's mapping; values outside 0..1 mean the point is off screen.
  viewport.x = 0.5f + 0.5f * Vector3::Dot(v, pose.right) / (z * t * pose.aspect);
  viewport.y = 0.5f + 0.5f * Vector3::Dot(v, pose.up) / (z * t);
  return true;
}

float FovFraming(const CameraPose& pose, Vector2 min, Vector2 max, const engine::Rect& area) {
  if (max.x <= min.x || max.y <= min.y || area.width <= 0.0f || area.height <= 0.0f) return 0.0f;
  const Vector2 at(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
  const Vector3 centre((min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f);
  // Wider views show the rectangle smaller about the same screen point: halve the interval.
  auto fits = [&](float fov) {
    // The rig is placed anew for each trial angle, because the ground under an off-centre screen
    // point shifts as the view widens.
    const Vector3 rig = RigShowing(pose, fov, at, centre);
    for (Vector2 c : {Vector2(min.x, min.y), Vector2(max.x, min.y), Vector2(min.x, max.y), Vector2(max.x, max.y)}) {
      Vector2 v;
      if (!ViewportOfGround(pose, rig, fov, Vector3(c.x, 0.0f, c.y), v)) return false;
      if (v.x < area.xMin() - 1e-4f || v.x > area.xMax() + 1e-4f || v.y < area.yMin() - 1e-4f || v.y > area.yMax() + 1e-4f)
        return false;
    }
    return true;
  };
  float lo = 0.1f, hi = 179.0f;
  if (fits(lo)) return lo;
  // The cap is returned even though the rectangle does not fit there.
  if (!fits(hi)) return hi;
  for (int i = 0; i < 40; ++i) {
    const float mid = (lo + hi) * 0.5f;
    // Mirror of FovFilling: here hi is the side that passed, so it is the one returned.
    if (fits(mid)) hi = mid;
    else lo = mid;
  }
  return hi;
}

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
