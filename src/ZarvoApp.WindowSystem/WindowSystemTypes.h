// Registers the window system's scene component types and enums with the type registry.
#pragma once

namespace ZarvoApp::WindowSystem {
void RegisterWindowSystemTypes();
}
