// ClickableObject: the tap detector of a scene object (hit through its collider, or a UI
// graphic). OnClick is raised when the pointer is lifted at most 20 px from where it went down and
// less than 0.5 s of game time later; a drag or a long press is no tap. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventData.h"

#include <string_view>

namespace Upgrades {

class ClickableObject : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  ENGINE_CLASS_NAME("Upgrades.ClickableObject")

  engine::Event<> OnClick;        ///< editor-wirable
  float _minDragDelta = 20.0f;    ///< editable [Units: px] largest move that is still a tap
  float _maxClickTime = 0.5f;     ///< editable [Units: s] a tap ends sooner than this

  void OnPointerDown(engine::PointerEventData& e) override { PointerDown(e.position); }
  void OnPointerUp(engine::PointerEventData& e) override { PointerUp(e.position); }

  /// The two halves of a tap, at the present engine time.
  void PointerDown(engine::Vector2 screenPosition);
  void PointerUp(engine::Vector2 screenPosition);

 private:
  engine::Vector2 _pos;
  float _time = 0.0f;
  bool _down = false;
};

}  // namespace Upgrades
