// AudioButtonSound: the sound and haptic hook of the game's buttons. A press plays a click when
// the button was interactable at its last state change, and a dull thud when it was disabled,
// each in the effects group; where the device has haptics it also gives a short pulse (lighter
// for the click). The state seen is the one of the last transition before the press, as for
// every IButtonSound. Templates that ask for SilentButtonSound keep the logging stand-in.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.UI.ExtendedButton/Impl/ButtonSoundState.h"

#include <cstdint>
#include <string>

namespace ZarvoApp::UI::ExtendedButton::Impl {

class AudioButtonSound final : public ButtonSoundState {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Impl.AudioButtonSound")

  std::string _interactableSound = "Audio/ButtonClick";    ///< editable: a resource path
  std::string _noninteractableSound = "Audio/ButtonThud";  ///< editable: a resource path
  float _volume = 1.0f;                                    ///< editable [Limit: 0 to 1]
  float _interactableHaptic = 0.3f;                        ///< editable [Limit: 0 to 1] pulse strength
  float _noninteractableHaptic = 0.8f;                     ///< editable [Limit: 0 to 1]
  int32_t _interactableHapticMs = 20;                      ///< editable [Units: ms] 0: no pulse
  int32_t _noninteractableHapticMs = 60;                   ///< editable [Units: ms]

  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace ZarvoApp::UI::ExtendedButton::Impl
