/*
 * Widens the standard button by running each Button handler first and then passing the same state
 * or press on, to the extra targets in list order and last to the sound hook. State changes go to
 * every target, while presses go only to active targets of kind Animation.
 */
#include "ZarvoApp.UI.ExtendedButton/Api/ButtonExtended.h"

#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedUIAnimation.h"

#include "engine/core/GameObject.h"

namespace ZarvoApp::UI::ExtendedButton::Api {

// The raw interface pointer cannot tell whether its object still exists, so the Ref beside it is
// tested and decides what is returned. A hook that is not an engine::Object fails the cast and is
// never returned.
IButtonSound* ButtonExtended::Sound() {
  if (!_cachedSoundObject) {
    _cachedSound = GetComponent<IButtonSound>();
    _cachedSoundObject = dynamic_cast<engine::Object*>(_cachedSound);
  }
  return _cachedSoundObject ? _cachedSound : nullptr;
}

void ButtonExtended::DoStateTransition(SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  DoExtendedTransitions(state, instant);
}

void ButtonExtended::DoExtendedTransitions(ExtendedSelectionState state, bool instant) {
  if (!gameObject()->activeInHierarchy()) return;
  for (TargetExtended& target : _extendedTargets) target.DoTransitionState(state, instant);
  if (IButtonSound* sound = Sound()) sound->DoStateTransition(state, instant);
}

void ButtonExtended::OnPointerDown(engine::PointerEventData& eventData) {
  Button::OnPointerDown(eventData);
  ExtendedPointerDown(eventData);
}

void ButtonExtended::OnPointerUp(engine::PointerEventData& eventData) {
  Button::OnPointerUp(eventData);
  ExtendedPointerUp(eventData);
}

// There is no test for a disabled button here: presses are forwarded in that state too, and the
// animation or hook chooses its own refusal.
void ButtonExtended::ExtendedPointerDown(engine::PointerEventData& eventData) {
  if (!gameObject()->activeInHierarchy()) return;
  for (TargetExtended& target : _extendedTargets)
    if (target.IsActive() && target.transition() == ExtendedTransitions::Animation)
      if (ExtendedUIAnimation* anim = target.Animation()) anim->OnPointerDown(eventData);
  if (IButtonSound* sound = Sound()) sound->OnPointerDown(eventData);
}

void ButtonExtended::ExtendedPointerUp(engine::PointerEventData& eventData) {
  if (!gameObject()->activeInHierarchy()) return;
  for (TargetExtended& target : _extendedTargets)
    if (target.IsActive() && target.transition() == ExtendedTransitions::Animation)
      if (ExtendedUIAnimation* anim = target.Animation()) anim->OnPointerUp(eventData);
  if (IButtonSound* sound = Sound()) sound->OnPointerUp(eventData);
}

}  // namespace ZarvoApp::UI::ExtendedButton::Api
