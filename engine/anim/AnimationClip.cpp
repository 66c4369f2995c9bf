/*
 * Samples keyframed curves and writes the results onto transforms. ApplyClip turns a playing time
 * into a clip time, then finds each curve's target, evaluates the curve and writes the masked
 * axes; a curve whose target is not found is skipped. Evaluate needs sorted keys and the write
 * needs current masks, so Prepare must run again after keys or axes change in code.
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
  // The two early returns guarantee a key on both sides of time. With keys at 0, 1 and 3 and time
  // 2, next is the key at 3, a is the key at 1, and f is (2 - 1) / 2 = 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKeyframe& k) { return t < k.time; });
  const ClipKeyframe& b = *next;
  const ClipKeyframe& a = *(next - 1);
  float span = b.time - a.time;
  float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  return Vector3::LerpUnclamped(a.value, b.value, f);
}

float AnimationClip::LocalTime(double time) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
  double t = std::fmod(time, static_cast<double>(length));
  // fmod keeps the sign of time: with length 2, a time of -0.5 gives -0.5, which becomes 1.5.
  if (t < 0.0) t += length;
  return static_cast<float>(t);
}

void AnimationClip::Prepare() {
  for (ClipCurve& c : curves) {
    // A stable sort keeps keys of equal time in their stored order, so two keys at one time make a
    // jump from the first value to the second.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const ClipKeyframe& a, const ClipKeyframe& b) { return a.time < b.time; });
    c.axisMask = 0;
    for (char ch : c.axes) {
      if (ch == 'x' || ch == 'X') c.axisMask |= 1;
      if (ch == 'y' || ch == 'Y') c.axisMask |= 2;
      if (ch == 'z' || ch == 'Z') c.axisMask |= 4;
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
  // A partial mask needs the current value first, since the setters take a whole vector: mask 2
  // replaces y and puts x and z back.
  if ((mask & 7) != 7) {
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
