// SoundToggle: the on-screen mute. Sits on a button of the game canvas; a click turns the sound
// off or on (AudioSystem::ToggleMute, the same as the desktop's M key, so the choice is kept in
// the player preferences), and the label child shows what the player hears now, whichever way it
// changed (the button, the key or --mute). With sprites set, the child "Icon" shows the speaker
// picture of the state instead (the label, if any, still follows). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
}

namespace snackora {

class SoundToggle final : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Snackora.SoundToggle")

  std::string _onLabel = "Sound on";    ///< editable: shown while sound plays
  std::string _offLabel = "Sound off";  ///< editable: shown while muted
  std::string _onSprite;                ///< editable: resource path of the icon while sound plays
  std::string _offSprite;               ///< editable: resource path of the icon while muted

  void Start() override;
  void Update() override;

  /// The click handler.
  void Toggle();

 private:
  void ShowState();

  engine::Text* _label = nullptr;
  engine::Image* _icon = nullptr;
  int _shown = -1;  ///< 0 on, 1 off, -1 not yet shown
};

}  // namespace snackora
