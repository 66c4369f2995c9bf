// AwayEarningsPopup: the pop-up of the window service that offers what the restaurant earned
// while the game was closed and says for how long ("You were away 2 h 14 min." and on the next
// line "Your restaurant earned 56.4K."; without a known time away, or when the earnings of more
// than one absence wait together, "While you were away, your restaurant earned N"; an open
// pop-up follows what more is earned meanwhile); its button
// collects it (AwayEarnings::Collect) and closes. It is not closable otherwise: a tap beside it
// does nothing, so no player loses the earnings by tapping past the pop-up (a pop-up closed some
// other way, the game quitting, leaves them waiting for the next start).
// Template: resources/Windows/AwayEarningsPopup.json. Main thread only.
#pragma once

#include "ZarvoApp.WindowSystem/Api/BaseWindowView.h"
#include "engine/core/ClassName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Snackora::Economy {

class AwayEarnings;

class AwayEarningsPopup final : public ZarvoApp::WindowSystem::Api::BaseWindowView {
 public:
  ENGINE_CLASS_NAME("Snackora.Economy.AwayEarningsPopup")
  static constexpr std::string_view kMessage = "While you were away, your restaurant earned ";

  engine::Ref<engine::Text> _amountText;       ///< editable
  engine::Ref<engine::Button> _collectButton;  ///< editable

  void Start() override;
  void OnEnable() override;
  /// Shows the figure anew when more was earned while it is open (a return from the background).
  void Update() override;

  ZarvoApp::WindowSystem::Api::WindowLayers WindowLayer() const override {
    return ZarvoApp::WindowSystem::Api::WindowLayers::Popup;
  }
  bool AllowDuplicateInQueue() const override { return false; }
  bool IsClosable() const override { return false; }

  /// The pop-up's text for an amount earned in `awaySeconds` (<= 0: not known), of which
  /// `countedSeconds` were paid (the cap; 0 or the whole time: no cap reached).
  static std::string Message(double amount, double awaySeconds = 0.0, double countedSeconds = 0.0);
  /// A time away as the player reads it: "45 s", "14 min", "2 h 14 min", "3 d 4 h".
  static std::string AwayText(double seconds);

 private:
  void OnCollect();
  void ShowText();
  double _shownPending = -1.0;  ///< the pending earnings the text shows
  engine::Ref<AwayEarnings> _earnings;
};

}  // namespace Snackora::Economy
