/*
 * Samples keyframed curves and writes the results onto transforms. Prepare has to run before
 * sampling, and again after keys or axes change, because it sorts the keys and derives the masks,
 * key rotations and span arcs that both evaluators rely on. ApplyClip then maps the playing time
 * into the clip, finds each curve's target by path and writes the masked components, skipping a
 * curve whose target is not found.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 ClipCurve::Evaluate(float time) const {
  if (keys.empty()) return Vector3();
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave time strictly between the first and last key, so next is a real key
  // with another before it. Where keys share a time the last of them becomes a: with keys at 0, 1,
  // 1, 2, sampling at 1 gives the second key at 1, which makes a step.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKeyframe& k) { return t < k.time; });
  const ClipKeyframe& b = *next;
  const ClipKeyframe& a = *(next - 1);
  float span = b.time - a.time;
  float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  return Vector3::LerpUnclamped(a.value, b.value, f);
}

bool ClipCurve::EvaluateRotation(float time, Quaternion& out) const {
  if (keyRotations.empty()) return false;
  if (time <= keys.front().time) {
    out = keyRotations.front();
    return true;
  }
  if (time >= keys.back().time) {
    out = keyRotations.back();
    return true;
  }
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKeyframe& k) { return t < k.time; });
  const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  const float arc = spanArcs[i];
  // Prepare marked this span as no single arc, so the caller falls back to Evaluate's angles.
  if (arc < 0.0f) return false;
  const float span = next->time - keys[i].time;
  const float f = span > 0.0f ? (time - keys[i].time) / span : 1.0f;
  const glm::quat& a = keyRotations[i];
  const glm::quat& b = keyRotations[i + 1];
  // Dividing by the sine of a nearly zero arc would blow up, so such spans are blended linearly
  // and normalized.
  if (arc < 1e-4f) {
    out = glm::normalize(a + (b - a) * f);
    return true;
  }
  // Along the arc as the keys give it (no turn to the shorter way: the angles may turn further
  // than half a circle, and the rotation follows them).
  const float s = 1.0f / std::sin(arc);
  out = a * (std::sin((1.0f - f) * arc) * s) + b * (std::sin(f * arc) * s);
  return true;
}

float AnimationClip::LocalTime(double time) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
  // fmod keeps the sign of time: with length 2, a time of -0.5 stays -0.5 and is lifted to 1.5,
  // while exactly 2 wraps to 0.
  double t = std::fmod(time, static_cast<double>(length));
  if (t < 0.0) t += length;
  return static_cast<float>(t);
}

void AnimationClip::Prepare() {
  for (ClipCurve& c : curves) {
    // Stable, so keys with equal times keep their given order, which decides the value after a
    // step.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const ClipKeyframe& a, const ClipKeyframe& b) { return a.time < b.time; });
    c.axisMask = 0;
    for (char ch : c.axes) {
      if (ch == 'x' || ch == 'X') c.axisMask |= 1;
      if (ch == 'y' || ch == 'Y') c.axisMask |= 2;
      if (ch == 'z' || ch == 'Z') c.axisMask |= 4;
    }
    c.keyRotations.clear();
    c.spanArcs.clear();
    if (c.property != ClipProperty::Rotation || c.axisMask != 7 || c.keys.empty()) continue;
    for (const ClipKeyframe& k : c.keys) c.keyRotations.push_back(Quaternion::Euler(k.value));
    for (size_t i = 0; i + 1 < c.keys.size(); ++i) {
      const Vector3& a = c.keys[i].value;
      const Vector3& b = c.keys[i + 1].value;
      int changed = 0;
      float turn = 0.0f;
      for (int axis = 0; axis < 3; ++axis)
        if (a[axis] != b[axis]) {
          ++changed;
          turn = std::fabs(b[axis] - a[axis]);
        }
      // Half the turn is the arc between the two rotations (below a full circle).
      float arc = -1.0f;
      // A turn from 90 to 180 degrees about y alone gives 45 degrees, about 0.785 radians. Two or
      // more changed angles, or a turn of 300 degrees or more, keep -1.
      if (changed == 0) arc = 0.0f;
      else if (changed == 1 && turn < 300.0f) arc = turn * 0.5f * 0.017453292519943295f;
      c.spanArcs.push_back(arc);
    }
  }
}

Transform* FindClipTarget(Transform* root, const std::string& path) {
  if (!root) return nullptr;
  return path.empty() ? root : root->Find(path);
}

Vector3 ReadClipProperty(const Transform& t, ClipProperty p) {
  switch (p) {
    case ClipProperty::Position: return t.localPosition();
    case ClipProperty::Rotation: return t.localEulerAngles();
    case ClipProperty::Scale: return t.localScale();
  }
  return Vector3();
}

void WriteClipProperty(Transform& t, ClipProperty p, const Vector3& v, uint8_t mask) {
  if ((mask & 7) == 0) return;
  Vector3 out = v;
  if ((mask & 7) != 7) {
    // Mask 2 with v (9, 5, 9) over a current (1, 2, 3) writes (1, 5, 3).
    Vector3 current = ReadClipProperty(t, p);
    for (int i = 0; i < 3; ++i)
      if (!(mask & (1 << i))) out[i] = current[i];
  }
  switch (p) {
    case ClipProperty::Position: t.set_localPosition(out); break;
    case ClipProperty::Rotation: t.set_localEulerAngles(out); break;
    case ClipProperty::Scale: t.set_localScale(out); break;
  }
}

void ApplyClip(const AnimationClip& clip, double time, Transform* root) {
  float local = clip.LocalTime(time);
  for (const ClipCurve& c : clip.curves)
    if (Transform* t = FindClipTarget(root, c.path)) WriteClipProperty(*t, c.property, c.Evaluate(local), c.axisMask);
}

}  // namespace engine
