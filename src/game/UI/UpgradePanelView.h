// UpgradePanelView: the detail panel of the upgrade window: title, description, the level and
// its step to the next level, the icon and the purchase button with its "Purchase" / "Upgrade"
// label (the price in each of its currencies), the wait a purchase starts before the next level
// opens ("Opens 1 h after purchase"), the countdown of a timed unlock while one runs (on the
// panel and on the purchase button), and "Max level" in the purchase button's place once there is
// nothing more to buy. A description longer than its box gets smaller (down to 70 % of its size)
// rather than run into the texts below it. Main thread only.
#pragma once

#include "Tramwick.Economics/ICurrency.h"
#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/PurchaseButtonView.h"
#include "game/UI/TimerView.h"

#include <optional>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tramwick::UI {

class UpgradePanelView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.UpgradePanelView")
  static constexpr const char* _buyText = "Purchase";
  static constexpr const char* _upgradeText = "Upgrade";

  engine::Ref<engine::Text> _titleText, _descriptionText, _levelText, _currentLevelText, _nextLevelText;  ///< editable
  engine::Ref<engine::GameObject> _levelProgression;  ///< editable
  engine::Ref<engine::Image> _icon;                   ///< editable
  engine::Ref<PurchaseButtonView> _button;            ///< editable
  engine::Ref<TimerView> _unlockTimer;                ///< editable: the countdown of a timed unlock, may be absent
  engine::Ref<engine::Text> _waitText;                ///< editable: the wait a purchase starts, may be absent
  engine::Ref<engine::GameObject> _maxLevel;          ///< editable: shown instead of the purchase button at the top, may be absent

  void SetTitle(const std::string& text) { Set(_titleText.get(), text); }
  void SetDescription(const std::string& text);
  void SetLevel(int32_t level);
  void SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (_icon) _icon->sprite = std::move(sprite);
  }
  void SetPurchaseButton(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price, std::function<void()> action) {
    if (_button) _button->Initilize(std::move(currency), price, std::move(action));
  }
  /// A price of several currencies (each entry with its own picture).
  void SetPurchaseButton(std::vector<PurchaseButtonView::PriceEntry> price, std::function<void()> action) {
    if (_button) _button->Initilize(std::move(price), std::move(action));
  }
  /// While a timed unlock runs the purchase button shows its time left and cannot be pressed.
  void ShowPurchaseTimeLeft(std::optional<double> seconds) {
    if (_button) _button->ShowTimeLeft(seconds);
  }
  void ActivatePurchaseButton(bool value) {
    if (_button) _button->gameObject()->SetActive(value);
  }
  /// At the highest level "Max level" stands where the purchase button was; otherwise the button.
  void ShowMaxLevel(bool value) {
    ActivatePurchaseButton(!value);
    if (_maxLevel) _maxLevel->SetActive(value);
  }
  /// The wait of `seconds` the next purchase starts, or nothing (0: the next level opens at once).
  void ShowWait(double seconds);
  /// "Opens 1 h after purchase", "Opens 60 s after purchase", "Opens 1 h 30 min after purchase".
  static std::string WaitText(double seconds);
  void ActivateLevelProgression(bool value) {
    if (_levelProgression) _levelProgression->SetActive(value);
  }
  void ActivateLevelText(bool value) {
    if (_levelText) _levelText->set_enabled(value);
  }
  /// Shows the countdown of a running timed unlock, or hides it (no value).
  void ShowUnlockTime(std::optional<double> seconds) {
    if (!_unlockTimer) return;
    _unlockTimer->gameObject()->SetActive(seconds.has_value());
    if (seconds) _unlockTimer->SetTime(std::chrono::duration<double>(*seconds));
  }
  void SetPurchaseLabel(bool buy) {
    if (_button) _button->SetLabel(buy ? _buyText : _upgradeText);
  }

 private:
  static void Set(engine::Text* t, const std::string& text) {
    if (t) t->set_text(text);
  }
  float _descriptionFontSize = 0.0f;  ///< the description's own size, taken at the first fitting
};

}  // namespace Tramwick::UI
