// AwayEarningsPopup: the pop-up of the window service that offers what the restaurant earned
// while the game was closed ("While you were away, your restaurant earned N"); its button
// collects it (AwayEarnings::Collect) and closes. Closed otherwise, the earnings wait for the next
// start. Template: resources/Windows/AwayEarningsPopup.json. Main thread only.
#pragma once

#include "ZarvoApp.WindowSystem/Api/BaseWindowView.h"
#include "engine/core/ClassName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Snackora::Economy {

class AwayEarningsPopup final : public ZarvoApp::WindowSystem::Api::BaseWindowView {
 public:
  ENGINE_CLASS_NAME("Snackora.Economy.AwayEarningsPopup")
  static constexpr std::string_view kMessage = "While you were away, your restaurant earned ";

  engine::Ref<engine::Text> _amountText;       ///< editable
  engine::Ref<engine::Button> _collectButton;  ///< editable

  void Start() override;
  void OnEnable() override;

  ZarvoApp::WindowSystem::Api::WindowLayers WindowLayer() const override {
    return ZarvoApp::WindowSystem::Api::WindowLayers::Popup;
  }
  bool AllowDuplicateInQueue() const override { return false; }

  /// The pop-up's text for an amount.
  static std::string Message(double amount);

 private:
  void OnCollect();
};

}  // namespace Snackora::Economy
