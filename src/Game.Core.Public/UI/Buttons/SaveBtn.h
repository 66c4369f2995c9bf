// SaveBtn: a button that saves the current session length ("General/session_length") through
// SaveSignal. Sits on a scene object with a UI button; each click saves the time since the app
// started.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.DataSaving/Binding/SaveSignal.h"
#include "engine/inject/Inject.h"

namespace Game::Core::Public::UI::Buttons {

class SaveBtn : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.Buttons.SaveBtn")

  engine::inject::Inject<ZarvoApp::DataSaving::Binding::SaveSignal> Save{this};

  void Start() override;
  /// The click handler: a new SessionLength of the time since start, dispatched to be saved.
  void OnClick();
};

}  // namespace Game::Core::Public::UI::Buttons
