#include "game/GameTypes.h"

#include "ZarvoApp.Balance/BalanceTypes.h"
#include "ZarvoApp.Core/CoreTypes.h"

namespace snackora {

void RegisterGameTypes() {
  ZarvoApp::Core::RegisterCoreTypes();
  ZarvoApp::Balance::RegisterBalanceTypes();
}

}  // namespace snackora
