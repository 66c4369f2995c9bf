// StartCommand: first step of the app's start: log, then show the initial loading screen.
#pragma once

#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

class StartCommand : public engine::inject::Command {
 public:
  static constexpr const char* LOADING_SCREEN_KEY = "InitialLoadingScreen";
  // [loading screen] Inject<ShowLoadingScreenSignal> s{this}; goes here with the loading-screen module.
  void Execute() override;
};

}  // namespace ZarvoApp::Core
