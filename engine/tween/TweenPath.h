// Path tweens: a transform moved along waypoints, straight (Linear) or on a Catmull-Rom spline
// through them, at constant speed along the path's length. The path starts at the target's
// position when the tween first moves (unless that already is the first waypoint). With a look-
// ahead the target turns to face the point `lookAhead` further along the path (a fraction of
// the path, 0..1), keeping the rotation axes in lockRotation at their values from the start.
// Main thread only.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Transform;

enum class PathType { Linear = 0, CatmullRom = 1 };
enum class PathMode { Full3D = 0, TopDown2D = 1, Sidescroller2D = 2 };
/// Bit flags.
enum AxisConstraint : int { AxisNone = 0, AxisX = 2, AxisY = 4, AxisZ = 8, AxisW = 16 };

/// A path through points, measured so that positions can be taken by length.
class TweenPathShape {
 public:
  void Build(std::vector<Vector3> points, PathType type, int resolution);
  /// The point at fraction `p` (0..1) of the length.
  Vector3 PointAt(float p) const;
  float length() const { return _length; }
  const std::vector<Vector3>& points() const { return _points; }

 private:
  Vector3 SegmentPoint(size_t segment, float t) const;
  std::vector<Vector3> _points;
  PathType _type = PathType::Linear;
  std::vector<Vector3> _samples;   ///< dense polyline
  std::vector<float> _cumulative;  ///< length up to each sample
  float _length = 0.0f;
};

class PathTween : public Tween {
 public:
  PathTween(Transform* target, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
            int resolution, bool local);

  /// Faces the point `lookAhead` (fraction of the path) ahead; `forward` is the target's
  /// forward axis in its own space, `up` the world up.
  PathTween& SetLookAt(float lookAhead, Vector3 forward = Vector3::forward(), Vector3 up = Vector3::up());
  /// AxisConstraint flags of the rotation axes kept fixed.
  PathTween& SetLockRotation(int axes) {
    _lockRotation = axes;
    return *this;
  }
  const TweenPathShape& path() const { return _path; }
  /// The path position at time `t` of one loop (seconds), for tests and tools.
  Vector3 PositionAtTime(float t) const;

 protected:
  void Startup() override;
  void Apply(float e, int loop) override;

 private:
  Ref<Transform> _transform;
  std::vector<Vector3> _waypoints;
  PathType _type;
  PathMode _mode;
  int _resolution;
  bool _local;
  bool _lookAt = false;
  float _lookAhead = 0.0f;
  Vector3 _forward = Vector3::forward();
  Vector3 _up = Vector3::up();
  int _lockRotation = AxisNone;
  Vector3 _startEuler;
  TweenPathShape _path;
};

}  // namespace engine
