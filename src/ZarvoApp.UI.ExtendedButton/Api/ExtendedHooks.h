// Hooks a ButtonExtended feeds: state changes and pointer presses. IButtonSound is the sound and
// haptic hook (one per button, on the button's object).
#pragma once

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"

namespace ZarvoApp::UI::ExtendedButton::Api {

/// The toolkit's selection states (Normal 0, Highlighted 1, Pressed 2, Selected 3, Disabled 4).
using ExtendedSelectionState = engine::Selectable::SelectionState;

class IExtendedSelectableState {
 public:
  virtual ~IExtendedSelectableState() = default;
  virtual void DoStateTransition(ExtendedSelectionState selectionState, bool instant) = 0;
};

class IExtendedPointerDown {
 public:
  virtual ~IExtendedPointerDown() = default;
  virtual void OnPointerDown(engine::PointerEventData& eventData) = 0;
};

class IExtendedPointerUp {
 public:
  virtual ~IExtendedPointerUp() = default;
  virtual void OnPointerUp(engine::PointerEventData& eventData) = 0;
};

class IButtonSound : public IExtendedSelectableState, public IExtendedPointerDown, public IExtendedPointerUp {};

}  // namespace ZarvoApp::UI::ExtendedButton::Api
