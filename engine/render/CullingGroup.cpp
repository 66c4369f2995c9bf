/*
 * Tests a borrowed list of spheres against a camera's frustum and reports changes in visibility. A
 * LateUpdate hook calls Evaluate, which compares each result with the state remembered in _visible
 * and calls onStateChanged only where they differ. Dispose removes the hook, which captures this.
 */
#include "engine/render/CullingGroup.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

#include <algorithm>

namespace engine {

// Without a runtime there is no hook, and Evaluate has to be called by hand.
CullingGroup::CullingGroup() {
  if (Runtime::Exists()) {
    _runtime = &Runtime::Get();
    _hook = _runtime->AddHook(FramePhase::LateUpdate, [this] { Evaluate(); });
  }
}

CullingGroup::~CullingGroup() { Dispose(); }

void CullingGroup::Dispose() {
  if (_disposed) return;
  _disposed = true;
  // The runtime may already be gone (a group kept in a static); only unhook from the live one.
  if (_runtime && Runtime::Exists() && &Runtime::Get() == _runtime) _runtime->RemoveHook(_hook);
  _runtime = nullptr;
  _spheres = nullptr;
  onStateChanged = nullptr;
}

void CullingGroup::SetBoundingSpheres(const std::vector<BoundingSphere>* spheres) {
  _spheres = spheres;
  // Forgets the old states: visible spheres of the new list report again, and the old ones get no
  // leaving event.
  _visible.clear();
}

// A negative count becomes 0, which checks nothing; it does not bring back the unset state of -1.
void CullingGroup::SetBoundingSphereCount(int32_t count) { _count = std::max(0, count); }

bool CullingGroup::IsVisible(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(_visible.size()) && _visible[index] != 0;
}

void CullingGroup::Evaluate() {
  if (_disposed || !_spheres) return;
  Camera* cam = targetCamera ? targetCamera.get() : Camera::main();
  int32_t n = static_cast<int32_t>(_spheres->size());
  if (_count >= 0) n = std::min(n, _count);
  // Remaining indices keep their state and added ones start invisible; indices cut off vanish
  // without an event.
  if (static_cast<int32_t>(_visible.size()) != n) _visible.resize(n, 0);
  if (!cam) return;
  Frustum f = Frustum::FromCamera(*cam);
  for (int32_t i = 0; i < n && !_disposed && _spheres; ++i) {
    const BoundingSphere& s = (*_spheres)[i];
    bool now = f.ContainsSphere(s.position, s.radius);
    bool was = _visible[i] != 0;
    if (now == was) continue;
    // Stored before the callback, so IsVisible already gives the new state inside it.
    _visible[i] = now ? 1 : 0;
    // The callback may dispose the group or swap the spheres: re-check on every turn.
    if (onStateChanged) onStateChanged(CullingGroupEvent{i, now, was});
    if (_disposed || !_spheres || static_cast<int32_t>(_spheres->size()) < n) return;
  }
}

}  // namespace engine
