// ExtendedUIAnimation: base of the press animations a ButtonExtended target of kind Animation
// drives. It remembers the last selection state it was given; the pointer calls animate.
#pragma once

#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedHooks.h"

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace ZarvoApp::UI::ExtendedButton::Api {

class ExtendedUIAnimation : public engine::Component,
                            public IExtendedSelectableState,
                            public IExtendedPointerDown,
                            public IExtendedPointerUp {
 public:
  void Awake() override;
  /// Only stores the state.
  void DoStateTransition(ExtendedSelectionState selectionState, bool instant) override { _selectionState = selectionState; }
  engine::RectTransform* Rect() const { return _rect; }
  ExtendedSelectionState selectionState() const { return _selectionState; }

  ExtendedSelectionState _selectionState = ExtendedSelectionState::Normal;

 protected:
  engine::RectTransform* _rect = nullptr;  ///< own object's rectangle, noted when created
};

}  // namespace ZarvoApp::UI::ExtendedButton::Api
