#pragma once

namespace ZarvoApp::AreaSystem {
/// Registers the point-generating Area with the type registry.
void RegisterAreaSystemTypes();
}  // namespace ZarvoApp::AreaSystem
