/*
 * Turns a press into one log line that names the sound and the haptic of the chosen pair; nothing
 * is played.
 */
#include "ZarvoApp.UI.ExtendedButton/Impl/SilentButtonSound.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::UI::ExtendedButton::Impl {

void SilentButtonSound::OnPointerDown(engine::PointerEventData&) {
  // Read once, so that the sound, the haptic and the wording of the line all follow the same
  // state.
  const bool refused = Refused();
  const std::string& sound = refused ? _noninteractableSound : _interactableSound;
  const std::string& haptic = refused ? _noninteractableHaptic : _interactableHaptic;
  engine::Debug::Log(std::string(refused ? "On Button pressed (non-interactable): " : "On Button pressed (interactable): ") +
                     "\"" + sound + "\" and \"" + haptic + "\"");
}

}  // namespace ZarvoApp::UI::ExtendedButton::Impl
