#include "Tramwick.Upgrades/Api/ClickableObject.h"

#include "engine/core/Time.h"

namespace Upgrades {

void ClickableObject::PointerDown(engine::Vector2 screenPosition) {
  _pos = screenPosition;
  _time = engine::Time::time();
  _down = true;
}

void ClickableObject::PointerUp(engine::Vector2 screenPosition) {
  // An up without a down on this object (the press began elsewhere) is no tap.
  if (!_down) return;
  _down = false;
  if (engine::Vector2::Distance(screenPosition, _pos) > _minDragDelta) return;
  if (engine::Time::time() - _time >= _maxClickTime) return;
  OnClick.Invoke();
}

}  // namespace Upgrades
