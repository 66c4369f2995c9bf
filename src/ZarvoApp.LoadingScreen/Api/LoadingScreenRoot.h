// LoadingScreenRoot: marks the scene node under which new loading screens are placed. It sits
// under the app root's object, which survives the switch to the game scene, so the screen the
// start showed is still there for the hide at the end of the game's start.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace ZarvoApp::LoadingScreen::Api {

class LoadingScreenRoot final : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.LoadingScreen.Api.LoadingScreenRoot")
};

}  // namespace ZarvoApp::LoadingScreen::Api
