/*
 * Mirrors the audio system's silent state on a button. Clicks go through Toggle and each frame
 * through Update, and both end in ShowState, which touches the label and icon only when the state
 * differs from _shown.
 */
#include "game/SoundToggle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace snackora {

void SoundToggle::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { Toggle(); });
  else engine::Debug::LogWarning(std::string(kShortName) + ".Start: no button on '" + gameObject()->name() + "'; nothing to listen to.");
  _label = GetComponentInChildren<engine::Text>();
  if (engine::Transform* icon = transform()->Find("Icon")) _icon = icon->gameObject()->GetComponent<engine::Image>();
  ShowState();
}

// Asking every frame is how a change made elsewhere reaches the button.
void SoundToggle::Update() { ShowState(); }

void SoundToggle::Toggle() {
  engine::AudioSystem::Get().ToggleMute();
  ShowState();
}

void SoundToggle::ShowState() {
  int off = engine::AudioSystem::Get().silent() ? 1 : 0;
  // The initial -1 matches neither state, so the first call writes the label.
  if (off == _shown) return;
  _shown = off;
  if (_label) _label->set_text(off ? _offLabel : _onLabel);
  const std::string& sprite = off ? _offSprite : _onSprite;
  // An empty path leaves the icon's present picture in place.
  if (_icon && !sprite.empty()) _icon->sprite = engine::Resources::Load<engine::Sprite>(sprite);
}

}  // namespace snackora
