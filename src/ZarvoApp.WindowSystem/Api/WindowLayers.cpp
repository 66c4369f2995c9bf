/*
 * Names layers through a switch without a default, so compilers that warn about unhandled
 * enumerators can point out a new layer missing here.
 */
#include "ZarvoApp.WindowSystem/Api/WindowLayers.h"

namespace ZarvoApp::WindowSystem::Api {

std::string ToString(WindowLayers layer) {
  switch (layer) {
    case WindowLayers::None: return "None";
    case WindowLayers::All: return "All";
    case WindowLayers::Popup: return "Popup";
    case WindowLayers::Window: return "Window";
    case WindowLayers::System: return "System";
  }
  return std::to_string(static_cast<int32_t>(layer));
}

}  // namespace ZarvoApp::WindowSystem::Api
