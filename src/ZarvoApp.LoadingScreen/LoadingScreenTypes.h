// Registers the loading screen's scene component types with the type registry.
#pragma once

namespace ZarvoApp::LoadingScreen {
void RegisterLoadingScreenTypes();
}
