// SilentButtonSound: a stand-in sound and haptic hook for ButtonExtended that only logs what it
// would play on a press (the interactable or the refused pair, by the last state it was told).
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.UI.ExtendedButton/Impl/ButtonSoundState.h"

#include <string>

namespace ZarvoApp::UI::ExtendedButton::Impl {

class SilentButtonSound final : public ButtonSoundState {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Impl.SilentButtonSound")

  std::string _interactableSound = "ring!";          ///< editable
  std::string _noninteractableSound = "OUCH!";       ///< editable
  std::string _interactableHaptic = "purrrr...";     ///< editable
  std::string _noninteractableHaptic = "bzzz!...";   ///< editable

  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace ZarvoApp::UI::ExtendedButton::Impl
