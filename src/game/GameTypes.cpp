#include "game/GameTypes.h"

#include "ZarvoApp.Core/CoreTypes.h"

namespace snackora {

void RegisterGameTypes() { ZarvoApp::Core::RegisterCoreTypes(); }

}  // namespace snackora
