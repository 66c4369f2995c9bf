/*
 * Moves a transform along waypoints by measuring them as a polyline. Startup puts the target's
 * current position in front of the waypoints if needed and has Build fill two parallel arrays, the
 * samples and the length reached at each. Apply then looks up the eased fraction with PointAt and
 * writes the position and, with look-ahead on, the rotation. Positions and angles stay in one
 * space, local or world, fixed at construction.
 */
#include "engine/tween/TweenPath.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- shape ----

Vector3 TweenPathShape::SegmentPoint(size_t i, float t) const {
  // Needs i + 1 to be a valid index. With just two points the mirrored controls cancel the curve
  // terms and leave a straight line.
  const Vector3& p1 = _points[i];
  const Vector3& p2 = _points[i + 1];
  if (_type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
  // Catmull-Rom through p1..p2, with the end points mirrored as outer controls.
  Vector3 p0 = i > 0 ? _points[i - 1] : Vector3(p1 + (p1 - p2));
  Vector3 p3 = i + 2 < _points.size() ? _points[i + 2] : Vector3(p2 + (p2 - p1));
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void TweenPathShape::Build(std::vector<Vector3> points, PathType type, int resolution) {
  _points = std::move(points);
  _type = type;
  _samples.clear();
  _cumulative.clear();
  _length = 0.0f;
  if (_points.empty()) return;
  _samples.push_back(_points[0]);
  _cumulative.push_back(0.0f);
  // Linear paths are exact with their corners; curves get `resolution` samples per segment
  // (at least 10), enough for even speed along them.
  int steps = type == PathType::Linear ? 1 : std::max(resolution, 10);
  for (size_t i = 0; i + 1 < _points.size(); ++i)
    for (int s = 1; s <= steps; ++s) {
      // The last step takes the waypoint itself, so rounding in the spline can't shift it.
      Vector3 p = s == steps ? _points[i + 1] : SegmentPoint(i, static_cast<float>(s) / steps);
      _length += Vector3::Distance(_samples.back(), p);
      _samples.push_back(p);
      _cumulative.push_back(_length);
    }
}

Vector3 TweenPathShape::PointAt(float p) const {
  if (_samples.empty()) return {};
  if (_samples.size() == 1 || _length <= 0.0f) return _samples.front();
  if (p <= 0.0f) return _samples.front();
  if (p >= 1.0f) return _samples.back();
  float d = p * _length;
  // First sample beyond d. For points 0, 3 and 10 on a line, p = 0.5 gives d = 5, so hi = 2, lo =
  // 1 and t = 2/7. As d is not negative and the first length is 0, hi is at least 1.
  auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), d);
  size_t hi = static_cast<size_t>(it - _cumulative.begin());
  if (hi >= _samples.size()) return _samples.back();
  size_t lo = hi - 1;
  float seg = _cumulative[hi] - _cumulative[lo];
  float t = seg > 0.0f ? (d - _cumulative[lo]) / seg : 0.0f;
  return Vector3::LerpUnclamped(_samples[lo], _samples[hi], t);
}

// ---- tween ----

PathTween::PathTween(Transform* target, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                     int resolution, bool local)
    : Tween(duration),
      _transform(target),
      _waypoints(std::move(waypoints)),
      _type(type),
      _mode(mode),
      _resolution(resolution),
      _local(local) {
  SetTarget(static_cast<const Object*>(target));
}

PathTween& PathTween::SetLookAt(float lookAhead, Vector3 forward, Vector3 up) {
  _lookAt = true;
  _lookAhead = std::clamp(lookAhead, 0.0001f, 0.9999f);
  _forward = forward;
  _up = up;
  return *this;
}

void PathTween::Startup() {
  Transform* t = _transform.get();
  std::vector<Vector3> pts;
  if (t) {
    Vector3 here = _local ? t->localPosition() : t->position();
    // A start already on the first waypoint would only add a segment of almost no length.
    if (_waypoints.empty() || Vector3::Distance(here, _waypoints.front()) > 1e-4f) pts.push_back(here);
    _startEuler = _local ? t->localEulerAngles() : t->eulerAngles();
  }
  pts.insert(pts.end(), _waypoints.begin(), _waypoints.end());
  _path.Build(std::move(pts), _type, _resolution);
  if (isSpeedBased()) {
    // Until here the duration field holds units per second: length 10 at speed 5 becomes 2
    // seconds. Needs the path built above, first leg included.
    double speed = durationInternal();
    SetDurationInternal(speed > 0.0 ? _path.length() / speed : 0.0);
  }
}

Vector3 PathTween::PositionAtTime(float time) const {
  double d = durationInternal();
  return _path.PointAt(d > 0.0 ? static_cast<float>(time / d) : 1.0f);
}

void PathTween::Apply(float e, int) {
  Transform* t = _transform.get();
  if (!t) return;
  Vector3 p = _path.PointAt(e);
  if (_mode == PathMode::TopDown2D) p.y = _local ? t->localPosition().y : t->position().y;
  if (_local) t->set_localPosition(p);
  else t->set_position(p);
  if (!_lookAt) return;
  // Face the point ahead; near the end, keep the direction of the last stretch.
  Vector3 dir = _path.PointAt(std::min(1.0f, e + _lookAhead)) - p;
  // At e = 1 both points coincide; with a look-ahead of 0.1 the direction then runs from 0.9 to 1.
  // If that is zero too, the rotation is left alone.
  if (dir.sqrMagnitude() < 1e-8f) dir = p - _path.PointAt(std::max(0.0f, e - _lookAhead));
  if (dir.sqrMagnitude() < 1e-8f) return;
  Quaternion look = Quaternion::LookRotation(dir, _up);
  // The target's own forward axis may differ from +Z.
  if (Vector3::Distance(_forward, Vector3::forward()) > 1e-4f)
    look = look * Quaternion::Inverse(Quaternion::LookRotation(_forward, Vector3::up()));
  // Locked angles are put back after the look rotation is complete. AxisX | AxisZ, for example,
  // leaves only y turning.
  if (_lockRotation != AxisNone) {
    Vector3 e3 = look.eulerAngles();
    if (_lockRotation & AxisX) e3.x = _startEuler.x;
    if (_lockRotation & AxisY) e3.y = _startEuler.y;
    if (_lockRotation & AxisZ) e3.z = _startEuler.z;
    look = Quaternion::Euler(e3);
  }
  if (_local) t->set_localRotation(look);
  else t->set_rotation(look);
}

}  // namespace engine
