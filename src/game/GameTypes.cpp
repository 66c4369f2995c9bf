#include "game/GameTypes.h"

#include "ZarvoApp.Core/CoreTypes.h"
#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"

namespace snackora {

void RegisterGameTypes() {
  ZarvoApp::Core::RegisterCoreTypes();
  ZarvoApp::TopDownCamera::RegisterTopDownCameraTypes();
}

}  // namespace snackora
