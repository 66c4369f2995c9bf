// GroundFraming: the geometry of a perspective camera carried by a rig that moves over the ground
// (the plane y = 0): which ground point a screen point shows for a given field of view, where to
// put the rig so that a screen point shows a ground point, and the least field of view that shows
// a ground rectangle whole. The rig moves without turning, so all of it is relative to the rig's
// position and holds wherever the rig is. Pure functions; any thread.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace ZarvoApp::TopDownCamera::Imp::Default {

/// The camera as the rig carries it: its place relative to the rig and its axes (unit vectors).
struct CameraPose {
  engine::Vector3 offset;   ///< camera position − rig position [Units: m]
  engine::Vector3 forward;  ///< view direction, pointing down at the ground
  engine::Vector3 right;
  engine::Vector3 up;
  float aspect = 1.0f;      ///< screen width ÷ height
};

/// The ground point (relative to the rig) shown at `viewport` ((0, 0) bottom left, (1, 1) top
/// right) with a vertical field of view of `fov` degrees. A ray that never meets the ground gives
/// the camera's own point on the ground.
engine::Vector3 GroundUnder(const CameraPose& pose, float fov, engine::Vector2 viewport);

/// Where the rig goes so that `viewport` shows the ground point `ground` at field of view `fov`.
engine::Vector3 RigShowing(const CameraPose& pose, float fov, engine::Vector2 viewport, const engine::Vector3& ground);

/// The least vertical field of view (degrees) at which a rig at `rig` shows the ground rectangle
/// from `min` to `max` (x and z) whole. 0 for an empty rectangle; 179 when a corner lies behind
/// the camera.
float FovShowing(const CameraPose& pose, const engine::Vector3& rig, engine::Vector2 min, engine::Vector2 max);

/// The greatest vertical field of view (degrees) at which a rig at `rig` sees nothing but the
/// ground rectangle across it (every screen corner within its x range) or along it (within its z
/// range): zoomed out further, the view shows ground beyond the rectangle on both axes. 0 when
/// even the narrowest view reaches beyond it (or the rectangle is empty).
float FovFilling(const CameraPose& pose, const engine::Vector3& rig, engine::Vector2 min, engine::Vector2 max);

/// The largest strip of the screen, left, right, below or above `blocked` (a rectangle in pixels
/// of a `screen`-sized screen), that `blocked` leaves free, in viewport units; the whole screen
/// ((0, 0) to (1, 1)) when `blocked` is empty or covers everything.
engine::Rect FreeViewportRect(const engine::Rect& blocked, engine::Vector2 screen);

/// The centre (in viewport units) of FreeViewportRect.
engine::Vector2 FreeViewportCentre(const engine::Rect& blocked, engine::Vector2 screen);

/// Where a ground point shows on the screen (viewport units) for a rig at `rig` and a vertical
/// field of view of `fov` degrees; false when it lies behind the camera.
bool ViewportOfGround(const CameraPose& pose, const engine::Vector3& rig, float fov, const engine::Vector3& ground,
                      engine::Vector2& viewport);

/// The least vertical field of view (degrees, at most 179) at which the ground rectangle from `min`
/// to `max` (x and z), with its centre shown at the centre of `area` (a viewport rectangle), lies
/// whole inside `area`. 0 for an empty rectangle or area.
float FovFraming(const CameraPose& pose, engine::Vector2 min, engine::Vector2 max, const engine::Rect& area);

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
