#include "game/GameTypes.h"

#include "ZarvoApp.Balance/BalanceTypes.h"

namespace snackora {

void RegisterGameTypes() { ZarvoApp::Balance::RegisterBalanceTypes(); }

}  // namespace snackora
