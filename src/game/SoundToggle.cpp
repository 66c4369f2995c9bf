/*
 * Keeps a label in step with the audio system by asking for its state on each update, so a change
 * made elsewhere shows up too, and flips the mute on a click.
 */
#include "game/SoundToggle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace snackora {

void SoundToggle::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { Toggle(); });
  else engine::Debug::LogWarning(std::string(kShortName) + ".Start: no button on '" + gameObject()->name() + "'; nothing to listen to.");
  _label = GetComponentInChildren<engine::Text>();
  ShowState();
}

void SoundToggle::Update() { ShowState(); }

void SoundToggle::Toggle() {
  engine::AudioSystem::Get().ToggleMute();
  ShowState();
}

void SoundToggle::ShowState() {
  int off = engine::AudioSystem::Get().silent() ? 1 : 0;
  // `_shown` starts at -1, which equals neither 0 nor 1, so the first call with a label sets the
  // text; later calls touch it only when the state changes.
  if (off == _shown || !_label) return;
  _shown = off;
  _label->set_text(off ? _offLabel : _onLabel);
}

}  // namespace snackora
