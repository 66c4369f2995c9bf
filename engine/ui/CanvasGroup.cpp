/*
 * Answers opacity and input questions by walking from an object up through its enabled groups, and
 * refreshes the selectables below a group when a change may affect whether they are interactable.
 * Alpha and ray-cast blocking notify nobody; their current values are read at each query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {
GameObject* ParentObject(const GameObject* go) {
  Transform* p = go->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

/// Calls fn(group) for the enabled groups on `go` and above; stops after ignoreParentGroups or
/// when fn returns false.
template <class Fn>
void ForGroups(const GameObject* go, Fn&& fn) {
  for (const GameObject* g = go; g; g = ParentObject(g)) {
    bool stop = false;
    for (auto& c : g->components())
      if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->isActiveAndEnabled()) {
        if (!fn(*cg)) return;
        // Only noted here, so that further groups on the same object still count before the walk
        // ends.
        stop = stop || cg->ignoreParentGroups();
      }
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::set_alpha(float a) { _alpha = std::clamp(a, 0.0f, 1.0f); }

void CanvasGroup::set_interactable(bool v) {
  if (_interactable == v) return;
  _interactable = v;
  NotifySelectables();
}

void CanvasGroup::set_ignoreParentGroups(bool v) {
  if (_ignoreParentGroups == v) return;
  _ignoreParentGroups = v;
  NotifySelectables();
}

void CanvasGroup::OnEnable() { NotifySelectables(); }
void CanvasGroup::OnDisable() { NotifySelectables(); }

void CanvasGroup::NotifySelectables() {
  // Also reached from OnDisable, when the object itself may already be inactive.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>()) s->Refresh();
}

float CanvasGroup::AlphaFor(const GameObject* go) {
  float a = 1.0f;
  ForGroups(go, [&](const CanvasGroup& g) {
    // Nested groups at 0.5 and 0.5 give 0.25.
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject* go) {
  bool ok = true;
  ForGroups(go, [&](const CanvasGroup& g) {
    ok = ok && g.interactable();
    // One false settles the answer, so returning it ends the walk early.
    return ok;
  });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* go) {
  bool ok = true;
  ForGroups(go, [&](const CanvasGroup& g) {
    ok = ok && g.blocksRaycasts();
    return ok;
  });
  return ok;
}

}  // namespace engine
