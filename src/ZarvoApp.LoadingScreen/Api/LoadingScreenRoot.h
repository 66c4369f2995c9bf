// LoadingScreenRoot: marks the scene node under which new loading screens are placed. It sits
// under the app root's object, which survives the switch to the game scene, so the screen the
// start showed is still there for the hide at the end of the game's start.
#pragma once

#include "engine/core/Component.h"

namespace ZarvoApp::LoadingScreen::Api {

class LoadingScreenRoot final : public engine::Component {
 public:
  static constexpr std::string_view kFullName = "ZarvoApp.LoadingScreen.Api.LoadingScreenRoot";
  std::string_view TypeName() const override { return kFullName; }
};

}  // namespace ZarvoApp::LoadingScreen::Api
