#include "game/GameTypes.h"

#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"

namespace snackora {

void RegisterGameTypes() {
  ZarvoApp::TopDownCamera::RegisterTopDownCameraTypes();
}

}  // namespace snackora
