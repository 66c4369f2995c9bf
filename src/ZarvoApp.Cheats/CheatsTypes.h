// Registration of the cheat menu's types: the screen's view components, the "CheatViewConfig"
// asset, the CheatsRoot marker and the menu's own cheat class (Cheat Settings). Call once at
// start-up, after engine::RegisterEngineTypes (snackora::RegisterGameTypes does).
#pragma once

namespace ZarvoApp::Cheats {

void RegisterCheatsTypes();

}  // namespace ZarvoApp::Cheats
