// Registration of the engine bridge's scene types (the relay of the engine's lifecycle calls).
#pragma once

namespace ZarvoApp::EngineBridge {

void RegisterEngineBridgeTypes();

}  // namespace ZarvoApp::EngineBridge
