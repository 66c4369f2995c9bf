/*
 * Describes the extended button's types to the type registry: first the transition enum and the
 * two records a target is built from, then the button, its press animations and its sound
 * components. Editable members are listed by name, while caches and last chosen values stay out
 * because the code fills them in while running.
 */
#include "ZarvoApp.UI.ExtendedButton/ExtendedButtonTypes.h"

#include "ZarvoApp.UI.ExtendedButton/Api/ButtonExtended.h"
#include "ZarvoApp.UI.ExtendedButton/Api/PressAnimations.h"
#include "ZarvoApp.UI.ExtendedButton/Impl/AudioButtonSound.h"
#include "ZarvoApp.UI.ExtendedButton/Impl/SelectableSound.h"
#include "ZarvoApp.UI.ExtendedButton/Impl/SilentButtonSound.h"

#include "engine/data/TypeFields.h"
#include "engine/ui/Graphic.h"

namespace ZarvoApp::UI::ExtendedButton {

void RegisterExtendedButtonTypes() {
  using namespace Api;
  using engine::TypeRegistry;
  // The names and numbers repeat the ExtendedTransitions declaration by hand, so a new kind has to
  // be added in both places; Material, for instance, is 4 in each.
  TypeRegistry::Enum<ExtendedTransitions>(
      {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}, {"Material", 4}});
  TypeRegistry::Struct<MaterialState>()
      .Field("normalMat", &MaterialState::normalMat)
      .Field("pressedMat", &MaterialState::pressedMat)
      .Field("selectedMat", &MaterialState::selectedMat)
      .Field("highlightedMat", &MaterialState::highlightedMat)
      .Field("disabledMat", &MaterialState::disabledMat);
  // _transition and _materialState use the two types registered just above.
  TypeRegistry::Struct<TargetExtended>()
      .Field("_isActive", &TargetExtended::_isActive)
      .Field("_targetGraphic", &TargetExtended::_targetGraphic)
      .Field("_transition", &TargetExtended::_transition)
      .Field("_colors", &TargetExtended::_colors)
      .Field("_spriteState", &TargetExtended::_spriteState)
      .Field("_materialState", &TargetExtended::_materialState)
      .Field("_isImage", &TargetExtended::_isImage);
  // Only the list of extra targets is added here; the cached sound hook is looked up at run time.
  TypeRegistry::Component<ButtonExtended>()
      .Base<engine::Button>()
      .Field("_extendedTargets", &ButtonExtended::_extendedTargets);
  // No fields: its scale and durations are constants, and its rest position is noted when created.
  TypeRegistry::Component<DefaultButtonAnimation>();
  // The pressed scale of 1.2 is a constant, so it is not among the editable values.
  TypeRegistry::Component<RotationOffsetAnimation>()
      .Field("_duration", &RotationOffsetAnimation::_duration)
      .Field("_offset", &RotationOffsetAnimation::_offset)
      .Field("_rotation", &RotationOffsetAnimation::_rotation);
  TypeRegistry::Component<Impl::SilentButtonSound>()
      .Field("_interactableSound", &Impl::SilentButtonSound::_interactableSound)
      .Field("_noninteractableSound", &Impl::SilentButtonSound::_noninteractableSound)
      .Field("_interactableHaptic", &Impl::SilentButtonSound::_interactableHaptic)
      .Field("_noninteractableHaptic", &Impl::SilentButtonSound::_noninteractableHaptic);
  // No fields: it looks up the sound hook and the control at each press.
  TypeRegistry::Component<Impl::SelectableSound>();
  using Impl::AudioButtonSound;
  // The inherited _state is not listed; it starts as Normal, so a press before any transition
  // counts as interactable.
  TypeRegistry::Component<AudioButtonSound>()
      .Field("_interactableSound", &AudioButtonSound::_interactableSound)
      .Field("_noninteractableSound", &AudioButtonSound::_noninteractableSound)
      .Field("_volume", &AudioButtonSound::_volume)
      .Field("_interactableHaptic", &AudioButtonSound::_interactableHaptic)
      .Field("_noninteractableHaptic", &AudioButtonSound::_noninteractableHaptic)
      .Field("_interactableHapticMs", &AudioButtonSound::_interactableHapticMs)
      .Field("_noninteractableHapticMs", &AudioButtonSound::_noninteractableHapticMs);
}

}  // namespace ZarvoApp::UI::ExtendedButton
