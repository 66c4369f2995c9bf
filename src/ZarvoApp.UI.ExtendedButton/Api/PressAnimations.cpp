/*
 * Turns presses and releases into tweens on the rectangle noted by the base class, choosing by the
 * last stored selection state. Without a rectangle every handler does nothing.
 */
#include "ZarvoApp.UI.ExtendedButton/Api/PressAnimations.h"

#include "engine/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoApp::UI::ExtendedButton::Api {

using State = ExtendedSelectionState;
namespace tw = engine::tween;

void DefaultButtonAnimation::Awake() {
  // The base call fills _rect, so it must come before the position is read.
  ExtendedUIAnimation::Awake();
  if (_rect) _defaultPos = _rect->anchoredPosition();
}

void DefaultButtonAnimation::OnPointerDown(engine::PointerEventData&) {
  if (!_rect) return;
  // Drops tweens still running on the rectangle, so that quick repeated presses do not compete.
  tw::Kill(_rect, false);
  if (_selectionState != State::Disabled) {
    tw::DOScale(_rect, kPressedScale, kScaleDuration);
    return;
  }
  // A disabled button refuses the press: a short sideways shake, then back to its place.
  auto shake = tw::DOShakePosition(_rect, kShakeDuration, engine::Vector3(10.0f, 2.0f, 0.0f), 100, 0.0f, true, false);
  auto settle = tw::DOAnchorPos(_rect, _defaultPos, kSettleDuration);
  settle->SetEase(engine::Ease::InOutBounce);
  auto sequence = tw::NewSequence();
  sequence->Append(shake).Append(settle);
  // Makes the rectangle the sequence's target too, so the Kill of a later press can find it.
  sequence->SetTarget(static_cast<const engine::Object*>(_rect));
}

void DefaultButtonAnimation::OnPointerUp(engine::PointerEventData&) {
  // The disabled test comes before Kill, so releasing a disabled button does not cut its shake
  // short.
  if (!_rect || _selectionState == State::Disabled) return;
  tw::Kill(_rect, false);
  tw::DOScale(_rect, 1.0f, kScaleDuration);
}

void RotationOffsetAnimation::Awake() {
  ExtendedUIAnimation::Awake();
  if (_rect) _defaultPosY = _rect->anchoredPosition().y;
}

void RotationOffsetAnimation::OnPointerDown(engine::PointerEventData&) {
  if (!_rect || _selectionState == State::Disabled) return;
  // Computed from the noted Y, not the current one: with 100 noted and an _offset of 30, every
  // press aims at 130 and lifts do not add up.
  tw::DOAnchorPosY(_rect, _defaultPosY + _offset, _duration);
  tw::DOLocalRotate(_rect, engine::Vector3(0.0f, 0.0f, _rotation), _duration);
  tw::DOScale(_rect, kPressedScale, _duration);
}

void RotationOffsetAnimation::OnPointerUp(engine::PointerEventData&) {
  if (!_rect || _selectionState == State::Disabled) return;
  tw::DOAnchorPosY(_rect, _defaultPosY, _duration);
  tw::DOLocalRotate(_rect, engine::Vector3(0.0f, 0.0f, 0.0f), _duration);
  tw::DOScale(_rect, 1.0f, _duration);
}

}  // namespace ZarvoApp::UI::ExtendedButton::Api
