// SessionLength: the last session's length, in seconds since the app started, as saved at
// "General/session_length" ({"Length": seconds}).
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.DataSaving/Api/ISaveable.h"

namespace Game::Core::Public::UI::Buttons {

class SessionLength : public ZarvoApp::DataSaving::Api::ISaveable {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.Buttons.SessionLength")
  static constexpr const char* PATH = "General/session_length";

  float Length = 0.0f;  ///< [Units: s]

  std::string GetPath() const override { return PATH; }
  bool IsExplicitSavingEnabled() const override { return false; }
};

}  // namespace Game::Core::Public::UI::Buttons
