// Button: a Selectable that raises onClick when clicked (pointer down and up on it) while
// interactable. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<> onClick;

  /// Raises onClick when active and interactable (what a click does).
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  ENGINE_CLASS_NAME("Engine.UI.Button")
};

}  // namespace engine
