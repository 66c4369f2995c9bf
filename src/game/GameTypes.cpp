#include "game/GameTypes.h"

#include "Economics/EconomicsTypes.h"
#include "Game.Core.Public/GameCoreTypes.h"
#include "Tramwick.Economics/EconomicsTypes.h"
#include "UI_old.Currency/CurrencyViewTypes.h"
#include "ZarvoApp.Balance/BalanceTypes.h"
#include "ZarvoApp.Core/CoreTypes.h"
#include "ZarvoApp.EngineBridge/EngineBridgeTypes.h"
#include "ZarvoApp.LoadingScreen/LoadingScreenTypes.h"
#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"
#include "ZarvoApp.UI.ExtendedButton/ExtendedButtonTypes.h"
#include "ZarvoApp.Utils/UtilsTypes.h"
#include "ZarvoApp.WindowSystem/WindowSystemTypes.h"

namespace snackora {

void RegisterGameTypes() {
  ZarvoApp::Core::RegisterCoreTypes();
  ZarvoApp::EngineBridge::RegisterEngineBridgeTypes();
  ZarvoApp::Utils::RegisterUtilsTypes();
  ZarvoApp::WindowSystem::RegisterWindowSystemTypes();
  ZarvoApp::LoadingScreen::RegisterLoadingScreenTypes();
  ZarvoApp::UI::ExtendedButton::RegisterExtendedButtonTypes();
  Game::Core::Public::RegisterGameCoreTypes();
  ZarvoApp::Balance::RegisterBalanceTypes();
  ZarvoApp::TopDownCamera::RegisterTopDownCameraTypes();
  Tramwick::Economics::RegisterEconomicsTypes();
  ::Economics::RegisterEconomicsTypes();
  UI_old::Currency::RegisterCurrencyViewTypes();
}

}  // namespace snackora
