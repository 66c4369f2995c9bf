// The two press animations of ButtonExtended targets (put one on the target graphic's object):
//   DefaultButtonAnimation   shrinks to 0.85 while held; a disabled button shakes and settles
//                            back at its noted position instead
//   RotationOffsetAnimation  lifts by _offset, tilts by _rotation degrees and grows to 1.2 while
//                            held; nothing while disabled
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedUIAnimation.h"

#include "engine/math/Vector.h"

namespace ZarvoApp::UI::ExtendedButton::Api {

class DefaultButtonAnimation final : public ExtendedUIAnimation {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Api.DefaultButtonAnimation")
  static constexpr float kPressedScale = 0.85f;
  static constexpr float kScaleDuration = 0.2f;
  static constexpr float kShakeDuration = 0.35f;
  static constexpr float kSettleDuration = 0.05f;

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  engine::Vector2 defaultPos() const { return _defaultPos; }

 private:
  engine::Vector2 _defaultPos;  ///< anchored position noted when created
};

class RotationOffsetAnimation final : public ExtendedUIAnimation {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Api.RotationOffsetAnimation")
  static constexpr float kPressedScale = 1.2f;

  float _duration = 0.2f;  ///< editable [Units: s]
  float _offset = 30.0f;   ///< editable [Units: UI units up]
  float _rotation = 3.0f;  ///< editable [Units: degrees about the screen axis]

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  float _defaultPosY = 0.0f;  ///< anchored Y noted when created
};

}  // namespace ZarvoApp::UI::ExtendedButton::Api
