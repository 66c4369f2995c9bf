// FinalizeStartCommand: last step of the app's start. Requests "MainScene" (it replaces the
// launcher scene at the end of the frame) and raises the loading progress to MAX_PROGRESS in
// steps of 0.05 every 10 ms of real time: exactly 10 steps with float arithmetic, the first
// right after the scene request. Starts its routine on the context view and returns at once.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.LoadingScreen/Api/ILoadingStateModel.h"
#include "engine/inject/Inject.h"

#include <functional>

namespace ZarvoApp::Core {

class FinalizeStartCommand : public engine::inject::Command {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Core.FinalizeStartCommand")
  static constexpr float MAX_PROGRESS = 0.5f;
  static constexpr float STEP = 0.05f;
  static constexpr float DELAY = 0.01f;  ///< seconds, real time
  static constexpr const char* GAME_SCENE = "MainScene";

  engine::inject::Inject<LoadingScreen::Api::ILoadingStateModel> LoadingState{this};
  void Execute() override;

  /// The routine, on any progress model: `get` reads the model's progress, `set` writes it.
  static engine::Routine Run(std::function<float()> get, std::function<void(float)> set);
};

}  // namespace ZarvoApp::Core
