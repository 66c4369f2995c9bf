// ButtonSoundState: what the button sounds share. A press is judged by the state of the last
// transition before it (refused while Disabled, else interactable); a release does nothing.
// Main thread only.
#pragma once

#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedHooks.h"
#include "engine/core/Component.h"

namespace ZarvoApp::UI::ExtendedButton::Impl {

class ButtonSoundState : public engine::Component, public Api::IButtonSound {
 public:
  void DoStateTransition(Api::ExtendedSelectionState selectionState, bool instant) override { _state = selectionState; }
  void OnPointerUp(engine::PointerEventData& eventData) override {}

 protected:
  /// The press at hand is refused: the button was disabled at its last state change.
  bool Refused() const { return _state == Api::ExtendedSelectionState::Disabled; }

 private:
  Api::ExtendedSelectionState _state = Api::ExtendedSelectionState::Normal;
};

}  // namespace ZarvoApp::UI::ExtendedButton::Impl
