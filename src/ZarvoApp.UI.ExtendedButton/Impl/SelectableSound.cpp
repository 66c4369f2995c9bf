/*
 * Forwards a pointer press to the object's sound hook, if it has one.
 */
#include "ZarvoApp.UI.ExtendedButton/Impl/SelectableSound.h"

#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedHooks.h"
#include "engine/ui/Selectable.h"

namespace ZarvoApp::UI::ExtendedButton::Impl {

void SelectableSound::OnPointerDown(engine::PointerEventData& eventData) {
  auto* sound = GetComponent<Api::IButtonSound>();
  if (!sound) return;
  auto* control = GetComponent<engine::Selectable>();
  // An object without a Selectable counts as usable.
  const bool usable = !control || control->IsInteractable();
  // Must come before the press, which ButtonSoundState judges by the last state stored.
  sound->DoStateTransition(usable ? Api::ExtendedSelectionState::Pressed : Api::ExtendedSelectionState::Disabled, true);
  sound->OnPointerDown(eventData);
}

}  // namespace ZarvoApp::UI::ExtendedButton::Impl
