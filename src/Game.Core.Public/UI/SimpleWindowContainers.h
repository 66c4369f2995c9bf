// The game's window containers, one per layer, on the game canvas (resources/UI/GameCanvas.json).
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/BaseWindowContainer.h"

namespace Game::Core::Public::UI {

namespace WS = ZarvoApp::WindowSystem::Api;

// Holds windows of the pop-up layer unless data sets _windowLayer to another one.
class SimplePopupContainer final : public WS::BaseWindowContainer {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.SimplePopupContainer")
  WS::WindowLayers _windowLayer = WS::WindowLayers::Popup;  ///< editable
  // Answers from the field, not a constant, so a layer set in data takes effect.
  WS::WindowLayers WindowLayer() const override { return _windowLayer; }
};

// Differs from SimplePopupContainer only in its default layer and class name. Giving both the same
// layer in data would break the rule of one container per layer.
class SimpleWindowContainer final : public WS::BaseWindowContainer {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.SimpleWindowContainer")
  WS::WindowLayers _windowLayer = WS::WindowLayers::Window;  ///< editable
  WS::WindowLayers WindowLayer() const override { return _windowLayer; }
};

}  // namespace Game::Core::Public::UI
