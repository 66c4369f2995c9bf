// Screen layers of the window service. At most one window is open per layer.
#pragma once

#include <cstdint>
#include <string>

namespace ZarvoApp::WindowSystem::Api {

enum class WindowLayers : int32_t {
  None = 0,    ///< no layer; asking for its open window is an error
  All = 1,     ///< every layer; only counting supports it
  Popup = 2,
  Window = 3,
  System = 4,
};

/// The layer's name as log lines print it ("Popup"); unknown values print as their number.
std::string ToString(WindowLayers layer);

}  // namespace ZarvoApp::WindowSystem::Api
