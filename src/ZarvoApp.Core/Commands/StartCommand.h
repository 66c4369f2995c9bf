// StartCommand: first step of the app's start: log, then show the initial loading screen.
#pragma once

#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenSignals.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

class StartCommand : public engine::inject::Command {
 public:
  static constexpr const char* LOADING_SCREEN_KEY = "InitialLoadingScreen";
  engine::inject::Inject<LoadingScreen::Binding::ShowLoadingScreenSignal> s{this};
  void Execute() override;
};

}  // namespace ZarvoApp::Core
