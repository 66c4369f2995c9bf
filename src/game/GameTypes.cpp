#include "game/GameTypes.h"

#include "game/GameCheatClasses.h"

#include "Game.Core.Public/UI/GameUiTypes.h"
#include "Snackora.Cutscenes/CutscenesTypes.h"
#include "Tramwick.Cutscene/CutsceneTypes.h"
#include "Tramwick.Economics/EconomicsTypes.h"
#include "ZarvoApp.Balance/BalanceTypes.h"
#include "ZarvoApp.Cheats/CheatsTypes.h"
#include "ZarvoApp.Core/CoreTypes.h"
#include "ZarvoApp.LoadingScreen/LoadingScreenTypes.h"
#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"
#include "ZarvoApp.UI.ExtendedButton/ExtendedButtonTypes.h"
#include "ZarvoApp.WindowSystem/WindowSystemTypes.h"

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
  ZarvoApp::Cheats::RegisterCheatsTypes();
  ZarvoApp::Cutscene::RegisterCutsceneTypes();
  Cutscenes::RegisterCutscenesTypes();
  RegisterGameCheatClasses();
}

}  // namespace snackora
