/*
 * Plays a press's sound and haptic pulse, both chosen by the last state the button reported.
 */
#include "ZarvoApp.UI.ExtendedButton/Impl/AudioButtonSound.h"

#include "engine/audio/AudioSystem.h"

namespace ZarvoApp::UI::ExtendedButton::Impl {

void AudioButtonSound::OnPointerDown(engine::PointerEventData&) {
  // Taken once so that sound, strength and duration come from the same set.
  const bool refused = Refused();
  engine::AudioSystem& audio = engine::AudioSystem::Get();
  audio.PlayOneShot(refused ? _noninteractableSound : _interactableSound, engine::AudioGroup::Effects, _volume);
  audio.Pulse(refused ? _noninteractableHaptic : _interactableHaptic,
              refused ? _noninteractableHapticMs : _interactableHapticMs);
}

}  // namespace ZarvoApp::UI::ExtendedButton::Impl
