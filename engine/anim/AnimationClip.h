// AnimationClip: keyframed curves on the local position, rotation (Euler degrees) and scale of
// transforms below the animated object, addressed by a child path ("" is the object itself,
// "Body/Arm" a grandchild). Keys are interpolated linearly and held before the first and after
// the last. A curve writes only its `axes` ("y" for a bob, "xyz" by default), so the other
// components of the property stay with whoever else moves them (a navigation agent, say).
// Shared asset: sampling never changes it. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Transform;

enum class ClipProperty { Position = 0, Rotation = 1, Scale = 2 };

struct ClipKeyframe {
  ENGINE_CLASS_NAME("Engine.ClipKeyframe")
  float time = 0.0f;
  Vector3 value;
};

struct ClipCurve {
  ENGINE_CLASS_NAME("Engine.ClipCurve")
  std::string path;
  ClipProperty property = ClipProperty::Position;
  std::string axes = "xyz";
  std::vector<ClipKeyframe> keys;

  /// Bit 0 x, bit 1 y, bit 2 z (filled from `axes` when the clip is loaded).
  uint8_t axisMask = 7;
  /// The value at `time` seconds (keys sorted by time when the clip is loaded).
  Vector3 Evaluate(float time) const;
  /// A rotation curve of all three axes at `time` as the rotation itself, when that is exactly
  /// the rotation of Evaluate's angles: held before the first and after the last key, and
  /// between two keys that differ in one angle only (a turn about one fixed axis, which the
  /// keys' rotations interpolate along their great arc). False otherwise (and for other curves):
  /// the caller turns Evaluate's angles into the rotation.
  bool EvaluateRotation(float time, Quaternion& out) const;

  /// Filled by Prepare for rotation curves of all three axes: per key its rotation, per span
  /// (key i to i + 1) the arc's angle, or -1 where the angles cannot be interpolated as an arc.
  std::vector<Quaternion> keyRotations;
  std::vector<float> spanArcs;
};

class AnimationClip : public Asset {
 public:
  float length = 1.0f;  ///< seconds
  bool loop = false;
  std::vector<ClipCurve> curves;

  /// Seconds into the clip for a playing time: wrapped when looping, else held at the end.
  float LocalTime(double time) const;

  /// Sorts keys, reads the axis masks; also for clips built in code.
  void Prepare();
  void OnAfterLoad() override { Prepare(); }
  ENGINE_CLASS_NAME("Engine.AnimationClip")
};

// ---- transform property access shared by the animator and the timeline ----------------------------

/// The transform at `path` below `root` ("" is root itself), or nullptr.
Transform* FindClipTarget(Transform* root, const std::string& path);
Vector3 ReadClipProperty(const Transform& t, ClipProperty p);
/// Writes the components of `v` named by `mask`; the others keep the transform's value.
void WriteClipProperty(Transform& t, ClipProperty p, const Vector3& v, uint8_t mask);
/// Samples every curve of `clip` at `time` seconds straight onto the transforms below `root`.
void ApplyClip(const AnimationClip& clip, double time, Transform* root);

}  // namespace engine
