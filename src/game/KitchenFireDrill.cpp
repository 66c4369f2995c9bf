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
  using AI::Kitchen::Kitchen;
  const bool active = Kitchen::FireActive;
  if (active && !_wasActive) {
    if (_fire) _fire->ActivateFire();
    for (auto& s : _staff)
      if (s) s->SetPanic();
  } else if (!active && _wasActive) {
    if (_fire) _fire->DeactivateFire();  // switched off: the flames go with the smoke
  } else if (active && _fire && !_fire->isBurning()) {
    Kitchen::SetFireActive(false);  // put out: the kitchen is back to normal and the switch follows
  }
  _wasActive = Kitchen::FireActive;
}

}  // namespace snackora
