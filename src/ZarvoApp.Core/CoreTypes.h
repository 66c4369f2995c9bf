// Registration of the application core's types: the roots, the update loop, the engine bridge
// relay, the debug marker, the save button and the session length record.
#pragma once

namespace ZarvoApp::Core {

void RegisterCoreTypes();

}  // namespace ZarvoApp::Core
