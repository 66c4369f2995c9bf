/*
 * Hands the declaration of each cheat class to the shared registry in one plain sequence, so a new
 * class needs its header included and one line added at the place its page should take.
 */
#include "game/GameCheatClasses.h"

#include "Core.SDKBundleLite/Cheats/SDKCheats.h"
#include "Economics/EconomicsCheats.h"
#include "Game.Core.Public/GameCheats.h"
#include "Snackora.Cutscenes/Cheats/CutsceneCheats.h"
#include "game/Upgrades/UpgradesCheats.h"

namespace snackora {

void RegisterGameCheatClasses() {
  using ZarvoApp::Cheats::Api::CheatClassRegistry;
  CheatClassRegistry::Add(Economics::EconomicsCheats::Declaration());
  CheatClassRegistry::Add(Upgrades::UpgradesCheats::Declaration());
  CheatClassRegistry::Add(Game::Core::Public::GameCheats::Declaration());
  CheatClassRegistry::Add(ZarvoApp::Cutscene::CutsceneCheats::Declaration());
  CheatClassRegistry::Add(ZarvoSDK::SDKCheats::Declaration());
}

}  // namespace snackora
