/*
 * Watches a static flag and reacts once to each change from off to on, using the fire and the
 * staff looked up in Start.
 */
#include "game/KitchenFireDrill.h"

#include "engine/core/GameObject.h"

namespace snackora {

void KitchenFireDrill::Start() {
  // A flag that is already on at the start is not taken for a new fire.
  _wasActive = AI::Kitchen::Kitchen::FireActive;
  _fire = engine::Object::FindObjectOfType<AI::Kitchen::Fire>();
  for (auto* s : engine::Object::FindObjectsOfType<AI::Kitchen::KitchenStaff>()) _staff.emplace_back(s);
}

void KitchenFireDrill::Update() {
  const bool active = AI::Kitchen::Kitchen::FireActive;
  if (active && !_wasActive) {
    if (_fire) _fire->ActivateFire();
    for (auto& s : _staff)
      if (s) s->SetPanic();
  }
  _wasActive = active;
}

}  // namespace snackora
