// Registration of the application core's own scene types (the app root).
#pragma once

namespace ZarvoApp::Core {

void RegisterCoreTypes();

}  // namespace ZarvoApp::Core
