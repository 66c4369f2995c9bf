#include "game/GameTypes.h"

#include "ZarvoApp.Balance/BalanceTypes.h"
#include "ZarvoApp.Core/CoreTypes.h"
#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"

namespace snackora {

void RegisterGameTypes() {
  ZarvoApp::Core::RegisterCoreTypes();
  ZarvoApp::Balance::RegisterBalanceTypes();
  ZarvoApp::TopDownCamera::RegisterTopDownCameraTypes();
}

}  // namespace snackora
