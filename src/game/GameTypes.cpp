#include "game/GameTypes.h"

#include "Core.SDKBundleLite/SDKBundleLiteTypes.h"
#include "Game.Core.Public/UI/GameUiTypes.h"
#include "Tramwick.Economics/EconomicsTypes.h"
#include "ZarvoApp.Balance/BalanceTypes.h"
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
  ZarvoSDK::RegisterSDKBundleLiteTypes();
}

}  // namespace snackora
