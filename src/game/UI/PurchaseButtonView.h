// PurchaseButtonView: a price on a button that can be pressed only while the game currency
// covers it: interactable with _activeSprite at price <= amount, greyed with _inactiveSprite
// otherwise, checked again after every change of the currency. Initilize replaces the click
// listeners by the given action and the press animation. Purchase() spends the price through a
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
#include <string>
#include <string_view>

namespace Tramwick::UI {

class PurchaseButtonView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.PurchaseButtonView")
  static constexpr const char* PRICE_PREFIX = "<sprite index=0>     ";

  engine::Ref<engine::Text> _priceText;            ///< editable
  engine::Ref<engine::Button> _button;             ///< editable
  engine::Ref<engine::Text> _label;                ///< editable
  engine::Ref<engine::Image> _background;          ///< editable
  std::shared_ptr<engine::Sprite> _activeSprite;   ///< editable
  std::shared_ptr<engine::Sprite> _inactiveSprite;  ///< editable
  engine::Event<> OnPurchase;                      ///< editor-wirable

  void Initilize(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price, std::function<void()> action);
  void Purchase();
  void AddListener(std::function<void()> action);
  void SetLabel(const std::string& text);
  void OnDestroy() override;

  double price() const { return _price; }
  bool interactable() const { return _button && _button->interactable(); }

 private:
  void CheckFunds();
  void Unsubscribe();

  double _price = 0.0;
  std::shared_ptr<Tramwick::Economics::ICurrency> _currency;
  std::unique_ptr<Tramwick::Economics::IPurchaser> _purchaser;
  ::ZarvoApp::Utils::Observer<double> _fundsObserver;
};

}  // namespace Tramwick::UI
