// ButtonExtended: the game's UI button. A standard Button that also drives any number of extra
// targets, each with its own transition (colour tint, sprite swap, press animation, font
// material), and feeds an optional sound-and-haptic hook (an IButtonSound on the same object).
// State changes reach the targets before the pointer events of the same press, because the
// toolkit switches to Pressed in its own pointer-down handling. Nothing reaches the targets or
// the hook while the button's object is inactive. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedHooks.h"
#include "ZarvoApp.UI.ExtendedButton/Api/TargetExtended.h"

#include "engine/ui/Button.h"

#include <vector>

namespace ZarvoApp::UI::ExtendedButton::Api {

class ButtonExtended : public engine::Button {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Api.ButtonExtended")
  using ExtendedSelectionState = Api::ExtendedSelectionState;

  std::vector<TargetExtended> _extendedTargets;  ///< editable

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  virtual void DoExtendedTransitions(ExtendedSelectionState state, bool instant);
  virtual void ExtendedPointerDown(engine::PointerEventData& eventData);
  virtual void ExtendedPointerUp(engine::PointerEventData& eventData);

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  /// The hook on this object; looked up again while there is none.
  IButtonSound* Sound();
  IButtonSound* _cachedSound = nullptr;
  engine::Ref<engine::Object> _cachedSoundObject;
};

}  // namespace ZarvoApp::UI::ExtendedButton::Api
