/*
 * Shows a selection state on one graphic. A state change first picks the tint, sprite and material
 * for that state, then applies the one that the transition kind calls for, or hands the state to
 * the graphic's animation. The image and animation lookups are cached on the target.
 */
#include "ZarvoApp.UI.ExtendedButton/Api/TargetExtended.h"

#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedUIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZarvoApp::UI::ExtendedButton::Api {

using State = ExtendedSelectionState;

std::shared_ptr<engine::Asset> MaterialState::For(State state) const {
  switch (state) {
    case State::Normal: return normalMat;
    case State::Highlighted: return highlightedMat;
    case State::Pressed: return pressedMat;
    case State::Selected: return selectedMat;
    case State::Disabled: return disabledMat;
  }
  return nullptr;
}

engine::Image* TargetExtended::image() {
  engine::Graphic* graphic = _targetGraphic.get();
  if (!_isImage || !graphic) return nullptr;
  // Casts again when the target graphic is no longer the cached image, so a replaced graphic is
  // noticed.
  if (!_image || static_cast<engine::Graphic*>(_image.get()) != graphic) _image = dynamic_cast<engine::Image*>(graphic);
  return _image.get();
}

// Leaves _isImage alone; while that is false, image() still returns null after this call.
void TargetExtended::set_image(engine::Image* value) {
  _image = value;
  _targetGraphic = value;
}

ExtendedUIAnimation* TargetExtended::Animation() {
  if (!_animationLookedUp) {
    // Set before the search, so a missing graphic or animation also counts as looked up and a
    // graphic assigned later starts no new search.
    _animationLookedUp = true;
    if (engine::Graphic* graphic = _targetGraphic.get()) {
      _cachedGameObject = graphic->gameObject();
      _cachedExtendedUIAnimation = graphic->GetComponent<ExtendedUIAnimation>();
    }
  }
  return _cachedExtendedUIAnimation.get();
}

void TargetExtended::DoTransitionState(State state, bool instant) {
  engine::Graphic* graphic = _targetGraphic.get();
  if (!_isActive || !graphic || !graphic->gameObject()->activeInHierarchy()) return;

  // All three values are refreshed whatever the kind, so the public last-chosen members follow the
  // state even when unused.
  _tintColor = engine::TintFor(_colors, state);
  _transitionSprite = engine::SpriteFor(_spriteState, state);
  _material = _materialState.For(state);

  switch (_transition) {
    case ExtendedTransitions::ColorTint:
      // The multiplier applies only to the colour sent: a channel of 0.4 with multiplier 2 fades
      // to 0.8, while _tintColor keeps 0.4.
      graphic->CrossFadeColor(_tintColor * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration, true, true);
      break;
    case ExtendedTransitions::SpriteSwap:
      if (engine::Image* img = image()) img->set_overrideSprite(_transitionSprite);
      break;
    case ExtendedTransitions::Animation:
      if (ExtendedUIAnimation* anim = Animation()) anim->DoStateTransition(state, instant);
      break;
    case ExtendedTransitions::Material:
      if (auto* text = dynamic_cast<engine::Text*>(graphic)) text->fontSharedMaterial = _material;
      break;
    case ExtendedTransitions::None:
      break;
  }
}

}  // namespace ZarvoApp::UI::ExtendedButton::Api
