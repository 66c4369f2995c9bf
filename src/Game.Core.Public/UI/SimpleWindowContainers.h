// The game's window containers, one per layer, on the game canvas (resources/UI/GameCanvas.json).
#pragma once

#include "ZarvoApp.WindowSystem/Api/BaseWindowContainer.h"

namespace Game::Core::Public::UI {

namespace WS = ZarvoApp::WindowSystem::Api;

class SimplePopupContainer final : public WS::BaseWindowContainer {
 public:
  static constexpr std::string_view kFullName = "Game.Core.Public.UI.SimplePopupContainer";
  WS::WindowLayers _windowLayer = WS::WindowLayers::Popup;  ///< editable
  WS::WindowLayers WindowLayer() const override { return _windowLayer; }
  std::string_view TypeName() const override { return kFullName; }
};

class SimpleWindowContainer final : public WS::BaseWindowContainer {
 public:
  static constexpr std::string_view kFullName = "Game.Core.Public.UI.SimpleWindowContainer";
  WS::WindowLayers _windowLayer = WS::WindowLayers::Window;  ///< editable
  WS::WindowLayers WindowLayer() const override { return _windowLayer; }
  std::string_view TypeName() const override { return kFullName; }
};

}  // namespace Game::Core::Public::UI
