// The game's sample windows and pop-ups, shown through the window service. Their templates are
// under the resource folder "Windows/" (one per type, named after it).
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/BaseWindowView.h"

namespace Game::Core::Public::UI {

namespace WS = ZarvoApp::WindowSystem::Api;

class SimplePopup final : public WS::BaseWindowView {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.SimplePopup")
  bool AllowDuplicateInQueue_ = false;  ///< editable ("AllowDuplicateInQueue")

  WS::WindowLayers WindowLayer() const override { return WS::WindowLayers::Popup; }
  bool AllowDuplicateInQueue() const override { return AllowDuplicateInQueue_; }
};

class AnotherSimplePopup final : public WS::BaseWindowView {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.AnotherSimplePopup")
  WS::WindowLayers WindowLayer() const override { return WS::WindowLayers::Popup; }
  bool AllowDuplicateInQueue() const override { return true; }
};

class SimpleWindow final : public WS::BaseWindowView {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.SimpleWindow")
  WS::WindowLayers WindowLayer() const override { return WS::WindowLayers::Window; }
  bool AllowDuplicateInQueue() const override { return true; }
};

}  // namespace Game::Core::Public::UI
