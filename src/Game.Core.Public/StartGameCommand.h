// StartGameCommand: last step of the game's start. Loads the last session length, marks the
// game state initialised (scene views waiting on it start now) and hides the loading screen.
#pragma once

#include "Game.Core.Internal/GameStateModel.h"
#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenSignals.h"
#include "engine/inject/Inject.h"

namespace Game::Core::Public {

class StartGameCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Internal::GameStateModel> State{this};
  engine::inject::Inject<ZarvoApp::DataSaving::Api::ISaveService> Service{this};
  engine::inject::Inject<UI::Buttons::SessionLength> Data{this};
  engine::inject::Inject<ZarvoApp::LoadingScreen::Binding::HideLoadingScreenSignal> HideLoading{this};
  void Execute() override;
};

}  // namespace Game::Core::Public
