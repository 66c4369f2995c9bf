#include "game/GameTypes.h"
#include "game/GameSounds.h"

#include "Game.Core.Public/UI/GameUiTypes.h"
#include "Tramwick.Economics/EconomicsTypes.h"
#include "ZarvoApp.Balance/BalanceTypes.h"
#include "ZarvoApp.Core/CoreTypes.h"
#include "ZarvoApp.LoadingScreen/LoadingScreenTypes.h"
#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"
#include "ZarvoApp.UI.ExtendedButton/ExtendedButtonTypes.h"
#include "ZarvoApp.WindowSystem/WindowSystemTypes.h"
#include "engine/data/TypeRegistry.h"

namespace snackora {

void RegisterGameTypes() {
  ZarvoApp::Core::RegisterCoreTypes();
  ZarvoApp::WindowSystem::RegisterWindowSystemTypes();
  ZarvoApp::LoadingScreen::RegisterLoadingScreenTypes();
  ZarvoApp::UI::ExtendedButton::RegisterExtendedButtonTypes();
  Game::Core::Public::UI::RegisterGameUiTypes();
  ZarvoApp::Balance::RegisterBalanceTypes();
  ZarvoApp::TopDownCamera::RegisterTopDownCameraTypes();
  Tramwick::Economics::RegisterEconomicsTypes();
  engine::TypeRegistry::Component<GameSounds>(std::string(GameSounds::kFullName))
      .Field("_payoutSound", &GameSounds::_payoutSound)
      .Field("_purchaseSound", &GameSounds::_purchaseSound)
      .Field("_unlockSound", &GameSounds::_unlockSound)
      .Field("_ambienceSound", &GameSounds::_ambienceSound)
      .Field("_ambienceVolume", &GameSounds::_ambienceVolume)
      .Field("_ambienceFade", &GameSounds::_ambienceFade);
}

}  // namespace snackora
