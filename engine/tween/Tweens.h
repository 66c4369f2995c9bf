// The tweening library's entry points (include this one header):
//   tween::To(getter, setter, end, duration)   any float / Vector2 / Vector3 / Color value
//   tween::ToAlpha(getter, setter, alpha, duration)
//   tween::NewSequence()                       see Sequence.h
//   tween::Kill(target, complete) ...          by target key (an Object pointer or any pointer)
// and shortcuts on transforms, each targeting (and linked to) the component it animates, so
// Kill(component) stops them and destroying it kills them:
//   DOMove / DOLocalMove (+X/Y/Z), DOScale (uniform or per axis, +X/Y/Z), DORotate / DOLocalRotate
//   (Euler degrees, the short way), DOShakePosition, DOPath / DOLocalPath.
// The UI's shortcuts (rectangles, canvas groups, graphics) are in engine/ui/UiTweens.h.
// Defaults: Ease::OutQuad, one loop, frame update, scaled time. Main thread only.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweener.h"

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;

namespace tween {

template <class T>
std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                               float duration) {
  using Tw = CallableTweener<T, std::function<T()>, std::function<void(const T&)>>;
  auto t = std::make_shared<Tw>(std::move(getter), std::move(setter), end, duration);
  TweenManager::Get().Add(t);
  return t;
}
/// The same for lambdas (or any callables but std::function): they are kept as they are, so the
/// tween's frame step calls the setter without a type-erased call.
template <class T, class Get, class Set>
  requires(!std::is_same_v<Get, std::function<T()>> && std::is_invocable_r_v<T, Get&> &&
           std::is_invocable_v<Set&, const T&>)
std::shared_ptr<Tweener<T>> To(Get getter, Set setter, const T& end, float duration) {
  auto t = std::make_shared<CallableTweener<T, Get, Set>>(std::move(getter), std::move(setter), end, duration);
  TweenManager::Get().Add(t);
  return t;
}
/// The alpha of a colour value only.
std::shared_ptr<Tweener<float>> ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter,
                                        float endAlpha, float duration);
/// A value shake (see ShakeTween.h).
std::shared_ptr<ShakeTween> Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                                  float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                                  bool snapping = false, bool fadeOut = true);
SequencePtr NewSequence();
/// A tween of a value of component `c`, targeting it; the getter and setter run only while it
/// lives. The component shortcuts (here and in engine/ui/UiTweens.h) are made with it.
template <class T, class C, class Get, class Set>
std::shared_ptr<Tweener<T>> OfComponent(C* c, Get get, Set set, const T& end, float duration) {
  Ref<C> ref(c);
  T fallback{};
  auto t = To<T>([ref, get, fallback]() -> T { return ref ? get(*ref.get()) : fallback; },
                 [ref, set](const T& v) {
                   if (ref) set(*ref.get(), v);
                 },
                 end, duration);
  t->SetTarget(static_cast<const Object*>(c));
  return t;
}

// ---- by target (root tweens: a tween inside a sequence goes with its sequence) ----
int Kill(const void* target, bool complete = false);
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(const void* target);
int Complete(const Object* target);
int Pause(const void* target);
int Pause(const Object* target);
int Play(const void* target);
int Play(const Object* target);
/// Whether live tweens have that target (playing ones only, unless `alsoPaused`).
bool IsTweening(const void* target, bool alsoPaused = false);
bool IsTweening(const Object* target, bool alsoPaused = false);
std::vector<TweenPtr> TweensOf(const Object* target);
int TotalActiveTweens();

// ---- transforms ----
std::shared_ptr<Tweener<Vector3>> DOMove(Transform* t, const Vector3& to, float duration, bool snapping = false);
std::shared_ptr<Tweener<float>> DOMoveX(Transform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOMoveY(Transform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOMoveZ(Transform* t, float to, float duration);
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* t, const Vector3& to, float duration, bool snapping = false);
std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveZ(Transform* t, float to, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* t, const Vector3& to, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOScaleX(Transform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOScaleY(Transform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOScaleZ(Transform* t, float to, float duration);
/// World Euler angles (degrees), each axis the short way.
std::shared_ptr<Tweener<Vector3>> DORotate(Transform* t, const Vector3& euler, float duration);
std::shared_ptr<Tweener<Vector3>> DOLocalRotate(Transform* t, const Vector3& euler, float duration);
std::shared_ptr<ShakeTween> DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
/// World-space path through `waypoints`; see TweenPath.h.
std::shared_ptr<PathTween> DOPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                                  PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                                  int resolution = 10);
std::shared_ptr<PathTween> DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                                       PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                                       int resolution = 10);

}  // namespace tween

}  // namespace engine
