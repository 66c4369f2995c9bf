// GameCheats: the sample developer page "Game Cheats Test" (context "game") with one entry that
// writes a log line. Made by the cheat registry.
#pragma once

#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"
#include "engine/inject/Injectable.h"

namespace Game::Core::Public {

class GameCheats : public engine::inject::Injectable {
 public:
  static const ZarvoApp::Cheats::Api::CheatClassDeclaration& Declaration();
  void DebugLog();
};

}  // namespace Game::Core::Public
