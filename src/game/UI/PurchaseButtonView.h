// PurchaseButtonView: a price on a button that can be pressed only while the player can pay it.
// A price has one entry per currency (coins, gems), each written with its currency's picture
// (picture N of the price text's sprite set) and its amount in the short notation of prices
// ("1.24M" for 1234567: raised, so a balance that reads the same never falls short of it),
// made smaller when it would not fit on one line of its box; the
// button is interactable with _activeSprite exactly when every entry is covered by its own
// currency, greyed with _inactiveSprite otherwise, and checked again after every change of any
// of those currencies. While a timed unlock runs (ShowTimeLeft) the button shows the time left
// instead of the price and cannot be pressed. Initilize replaces the click listeners by the given
// action and the press animation. Purchase() spends a one-currency price through a
// CurrencyPurchaser and raises OnPurchase (the upgrade flow pays through the unit model instead).
// Main thread only; a view in the game canvas.
#pragma once

#include "Tramwick.Economics/ICurrency.h"
#include "Tramwick.Economics/IPurchaser.h"
#include "engine/core/ClassName.h"
#include "engine/core/Event.h"
#include "engine/inject/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tramwick::UI {

class PurchaseButtonView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.PurchaseButtonView")
  static constexpr const char* PRICE_PREFIX = "<sprite index=0>     ";
  static constexpr const char* UNLOCKING_LABEL = "Opening";
  static constexpr const char* FREE_TEXT = "Free";

  /// One currency's share of a price; `spriteIndex` is its picture in the price text.
  struct PriceEntry {
    std::shared_ptr<Tramwick::Economics::ICurrency> currency;
    double amount = 0.0;
    int32_t spriteIndex = 0;
  };

  engine::Ref<engine::Text> _priceText;            ///< editable
  engine::Ref<engine::Button> _button;             ///< editable
  engine::Ref<engine::Text> _label;                ///< editable
  engine::Ref<engine::Image> _background;          ///< editable
  std::shared_ptr<engine::Sprite> _activeSprite;   ///< editable
  std::shared_ptr<engine::Sprite> _inactiveSprite;  ///< editable
  engine::Event<> OnPurchase;                      ///< editor-wirable

  /// A price in one currency, shown with picture 0.
  void Initilize(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price, std::function<void()> action);
  /// A price of several entries; an empty list is free (always interactable).
  void Initilize(std::vector<PriceEntry> price, std::function<void()> action);
  /// Shows the time left of a running timed unlock (not interactable), or the price again.
  void ShowTimeLeft(std::optional<double> seconds);
  void Purchase();
  void AddListener(std::function<void()> action);
  void SetLabel(const std::string& text);
  void OnDestroy() override;

  /// The first entry's amount (0 for a free price).
  double price() const { return _entries.empty() ? 0.0 : _entries.front().amount; }
  const std::vector<PriceEntry>& priceEntries() const { return _entries; }
  bool interactable() const { return _button && _button->interactable(); }
  bool showsTimeLeft() const { return _timeLeft.has_value(); }

  /// The price text of the entries: "<sprite index=0>  1.23M   <sprite index=1>  50" (entries of
  /// 0 left out; "Free" when nothing is left).
  static std::string PriceText(const std::vector<PriceEntry>& entries);

 private:
  void CheckFunds();
  void ShowPrice();
  void FitPriceText();
  void Unsubscribe();

  std::vector<PriceEntry> _entries;
  std::optional<double> _timeLeft;
  std::string _labelText;
  float _priceFontSize = 0.0f;  ///< the price text's own size, taken at the first fitting
  std::unique_ptr<Tramwick::Economics::IPurchaser> _purchaser;
  ::ZarvoApp::Utils::Observer<double> _fundsObserver;
};

}  // namespace Tramwick::UI
