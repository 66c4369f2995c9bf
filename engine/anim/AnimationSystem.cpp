/*
 * Drives the registered animators and directors once per frame from a hook in the Tweens phase.
 * Update collects the camera views if culling needs them, evaluates the animators, then ticks the
 * directors. Add and Remove may be called during that pass: additions wait at the end of the list
 * and removals leave empty slots until the pass is over.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PoseCulling.h"
#include "engine/render/Camera.h"
#include "engine/anim/Timeline.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
using Owned = PerRuntime<AnimationSystem, RuntimeService::Animation>;
PoseCulling g_poseCulling = PoseCulling::Off;

template <class T>
void Erase(std::vector<Ref<T>>& list, T* item, bool updating) {
  // Emptying the slot instead of erasing it keeps the indices of a running pass valid, so no item
  // is skipped or visited twice.
  for (auto& r : list)
    if (r.get() == item) r.reset();  // holes are swept after the pass
  if (!updating) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

PoseCulling poseCulling() { return g_poseCulling; }
void SetPoseCulling(PoseCulling mode) { g_poseCulling = mode; }

AnimationSystem& AnimationSystem::Get() {
  return Owned::Get([](Runtime& rt, AnimationSystem& s) {
    rt.AddHook(FramePhase::Tweens, [&s] { s.Update(); });
  });
}

AnimationSystem* AnimationSystem::Find() { return Owned::Find(); }

void AnimationSystem::Add(Animator* a) { _animators.emplace_back(a); }
void AnimationSystem::Remove(Animator* a) { Erase(_animators, a, _updating); }
void AnimationSystem::Add(PlayableDirector* d) { _directors.emplace_back(d); }
void AnimationSystem::Remove(PlayableDirector* d) { Erase(_directors, d, _updating); }

bool AnimationSystem::Seen(const Vector3& center, float radius, int32_t layer) const {
  // One view that both draws the layer and touches the sphere is enough. The & 31 keeps the shift
  // within the 32 mask bits.
  for (const View& v : _views)
    if ((v.cullingMask & (1 << (layer & 31))) && v.frustum.ContainsSphere(center, radius)) return true;
  return false;
}

void AnimationSystem::Update() {
  _updating = true;
  // The views of this frame, once for every animator.
  const PoseCulling culling = poseCulling();
  _views.clear();
  if (culling == PoseCulling::Unseen) {
    Camera::AllCameras(_cameras);
    for (Camera* c : _cameras) _views.push_back({Frustum::FromCamera(*c), c->cullingMask});
  }
  // Counts taken first: what is enabled during the pass waits for the next frame.
  size_t animators = _animators.size();
  // Indexing, unlike iterators, survives a reallocation when Add grows the list mid-pass.
  for (size_t i = 0; i < animators; ++i)
    if (Animator* a = _animators[i].get()) {
      const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
      // PoseSeen reads the views gathered above through Seen. Evaluate still gets dt when pose is
      // false, so only the pose depends on culling.
      const bool pose = culling == PoseCulling::Off || (culling == PoseCulling::Unseen && a->PoseSeen(*this));
      a->Evaluate(dt, pose);
    }
  size_t directors = _directors.size();
  for (size_t i = 0; i < directors; ++i)
    if (PlayableDirector* d = _directors[i].get()) d->Tick();
  _updating = false;
  // Sweeps the slots emptied during the pass; _updating is already false, so later removals erase
  // at once.
  std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
  std::erase_if(_directors, [](const Ref<PlayableDirector>& r) { return !r; });
}

}  // namespace engine
