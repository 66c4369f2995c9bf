/*
 * Creates tweens for values and transforms, and steers running ones by target. The creating
 * functions register their tween with TweenManager::Get(), which makes the manager if needed, and
 * return a shared pointer so the caller can go on configuring it. The steering functions go
 * through Find() instead, so asking about or stopping tweens creates no manager and gives zero,
 * false or an empty list when there is none. Transform shortcuts hold the transform by Ref and
 * also set it as the target, which is what lets the steering functions find them.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine::tween {

namespace {

// Returns the angle equal to `to`, give or take whole turns, that lies within 180 degrees of
// `from`. From 350 to 10, d is -340, then 20, and the result is 370, so the end may lie outside
// 0..360. fmod leaves d between -360 and 360, so one correction is enough. Whole extra turns are
// dropped: 0 to 720 gives 0.
float ShortAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return from + d;
}

// Runs as a startup fix, after a relative end has been added to the start. A relative turn of 270
// degrees therefore becomes -90. The start is left as read.
void ShortestEuler(Vector3& start, Vector3& end) {
  end = {ShortAngle(start.x, end.x), ShortAngle(start.y, end.y), ShortAngle(start.z, end.z)};
}

}  // namespace

std::shared_ptr<Tweener<float>> ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter,
                                        float endAlpha, float duration) {
  // The setter reads the colour again at each step and replaces only alpha, so changes made to
  // red, green or blue meanwhile are kept. No target is set here; the caller must set one to reach
  // this tween by target.
  return To<float>([getter] { return getter().a; },
                   [getter, setter](const float& a) { setter(getter().WithAlpha(a)); }, endAlpha, duration);
}

std::shared_ptr<ShakeTween> Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                                  float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                                  bool fadeOut) {
  auto t = std::make_shared<ShakeTween>(std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                                        snapping, fadeOut);
  TweenManager::Get().Add(t);
  return t;
}

// The sequence is registered as a root tween of its own, so the manager drives it and the tweens
// inside move with it.
SequencePtr NewSequence() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Get().Add(s);
  return s;
}

int Kill(const void* target, bool complete) {
  auto* m = TweenManager::Find();
  return m ? m->Kill(target, complete) : 0;
}
// The cast picks the const void* overload; without it this function would call itself forever. The
// other Object overloads below do the same.
int Kill(const Object* target, bool complete) { return Kill(static_cast<const void*>(target), complete); }
int KillAll(bool complete) {
  auto* m = TweenManager::Find();
  return m ? m->KillAll(complete) : 0;
}
int Complete(const void* target) {
  auto* m = TweenManager::Find();
  return m ? m->Complete(target) : 0;
}
int Complete(const Object* target) { return Complete(static_cast<const void*>(target)); }
int Pause(const void* target) {
  auto* m = TweenManager::Find();
  return m ? m->Pause(target) : 0;
}
int Pause(const Object* target) { return Pause(static_cast<const void*>(target)); }
int Play(const void* target) {
  auto* m = TweenManager::Find();
  return m ? m->Play(target) : 0;
}
int Play(const Object* target) { return Play(static_cast<const void*>(target)); }
bool IsTweening(const void* target, bool alsoPaused) {
  auto* m = TweenManager::Find();
  return m && m->IsTweening(target, alsoPaused);
}
bool IsTweening(const Object* target, bool alsoPaused) { return IsTweening(static_cast<const void*>(target), alsoPaused); }
// The list is returned by value, so it stays intact while the caller kills or adds tweens.
std::vector<TweenPtr> TweensOf(const Object* target) {
  auto* m = TweenManager::Find();
  return m ? m->TweensOf(static_cast<const void*>(target)) : std::vector<TweenPtr>{};
}
// A sequence counts once, however many tweens it holds.
int TotalActiveTweens() {
  auto* m = TweenManager::Find();
  return m ? m->activeCount() : 0;
}

// ---- transforms ----

std::shared_ptr<Tweener<Vector3>> DOMove(Transform* t, const Vector3& to, float duration, bool snapping) {
  // The start is read at the first move, not here. Snapping also rounds the final value, so an end
  // of 2.6 arrives at 3.
  auto tw = OfComponent<Vector3>(t, [](Transform& x) { return x.position(); }, [](Transform& x, const Vector3& v) { x.set_position(v); }, to, duration);
  tw->SetSnapping(snapping);
  return tw;
}
// The setter reads the whole position and changes x alone, so separate X, Y and Z tweens can run
// together on one transform. DOMove writes all three axes and would overwrite them.
std::shared_ptr<Tweener<float>> DOMoveX(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.position().x; },
                   [](Transform& x, const float& v) { Vector3 p = x.position(); p.x = v; x.set_position(p); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOMoveY(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.position().y; },
                   [](Transform& x, const float& v) { Vector3 p = x.position(); p.y = v; x.set_position(p); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOMoveZ(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.position().z; },
                   [](Transform& x, const float& v) { Vector3 p = x.position(); p.z = v; x.set_position(p); }, to, duration);
}
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* t, const Vector3& to, float duration, bool snapping) {
  auto tw = OfComponent<Vector3>(t, [](Transform& x) { return x.localPosition(); },
                        [](Transform& x, const Vector3& v) { x.set_localPosition(v); }, to, duration);
  tw->SetSnapping(snapping);
  return tw;
}
std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.localPosition().x; },
                   [](Transform& x, const float& v) { Vector3 p = x.localPosition(); p.x = v; x.set_localPosition(p); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.localPosition().y; },
                   [](Transform& x, const float& v) { Vector3 p = x.localPosition(); p.y = v; x.set_localPosition(p); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOLocalMoveZ(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.localPosition().z; },
                   [](Transform& x, const float& v) { Vector3 p = x.localPosition(); p.z = v; x.set_localPosition(p); }, to, duration);
}
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* t, const Vector3& to, float duration) {
  return OfComponent<Vector3>(t, [](Transform& x) { return x.localScale(); }, [](Transform& x, const Vector3& v) { x.set_localScale(v); }, to, duration);
}
// Only the end is uniform. A scale of (1, 2, 1) sent to 2 grows in x and z while y stays put.
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* t, float to, float duration) {
  return DOScale(t, Vector3(to, to, to), duration);
}
std::shared_ptr<Tweener<float>> DOScaleX(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.localScale().x; },
                   [](Transform& x, const float& v) { Vector3 s = x.localScale(); s.x = v; x.set_localScale(s); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOScaleY(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.localScale().y; },
                   [](Transform& x, const float& v) { Vector3 s = x.localScale(); s.y = v; x.set_localScale(s); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOScaleZ(Transform* t, float to, float duration) {
  return OfComponent<float>(t, [](Transform& x) { return x.localScale().z; },
                   [](Transform& x, const float& v) { Vector3 s = x.localScale(); s.z = v; x.set_localScale(s); }, to, duration);
}
std::shared_ptr<Tweener<Vector3>> DORotate(Transform* t, const Vector3& euler, float duration) {
  // Interpolates the three Euler angles separately, not as one quaternion turn. The fix must be in
  // place before the first move, since Startup is what calls it.
  auto tw = OfComponent<Vector3>(t, [](Transform& x) { return x.eulerAngles(); },
                        [](Transform& x, const Vector3& v) { x.set_eulerAngles(v); }, euler, duration);
  tw->SetStartupFix(ShortestEuler);
  return tw;
}
std::shared_ptr<Tweener<Vector3>> DOLocalRotate(Transform* t, const Vector3& euler, float duration) {
  auto tw = OfComponent<Vector3>(t, [](Transform& x) { return x.localEulerAngles(); },
                        [](Transform& x, const Vector3& v) { x.set_localEulerAngles(v); }, euler, duration);
  tw->SetStartupFix(ShortestEuler);
  return tw;
}
std::shared_ptr<ShakeTween> DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato,
                                            float randomness, bool snapping, bool fadeOut) {
  // Both lambdas hold the Ref and test it, so a destroyed transform is neither read nor written.
  Ref<Transform> ref(t);
  auto tw = Shake([ref] { return ref ? ref->position() : Vector3(); },
                  [ref](const Vector3& v) {
                    if (ref) ref->set_position(v);
                  },
                  duration, strength, vibrato, randomness, snapping, fadeOut);
  // Shake knows only the two callables, so the target has to be set here for Kill(component) to
  // find the tween.
  tw->SetTarget(static_cast<const Object*>(t));
  return tw;
}
std::shared_ptr<PathTween> DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                                  PathMode mode, int resolution) {
  // The final false selects world space. PathTween sets its target in its own constructor, so none
  // is set here.
  auto tw = std::make_shared<PathTween>(t, std::move(waypoints), duration, type, mode, resolution, false);
  TweenManager::Get().Add(tw);
  return tw;
}
std::shared_ptr<PathTween> DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                                       PathMode mode, int resolution) {
  // The final true makes the waypoints, the start position and any look rotation local.
  auto tw = std::make_shared<PathTween>(t, std::move(waypoints), duration, type, mode, resolution, true);
  TweenManager::Get().Add(tw);
  return tw;
}

}  // namespace engine::tween
