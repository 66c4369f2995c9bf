/*
 * Keeps a purchase button in step with a currency. Initilize stores price and currency, checks
 * them once and subscribes one observer to both additions and spending, so CheckFunds runs again
 * after either; a repeated Initilize or the destruction of the view ends that subscription.
 */
#include "game/UI/PurchaseButtonView.h"

#include "Tramwick.Economics/CurrencyPurchaser.h"
#include "engine/core/Format.h"
#include "game/UI/PressAnimation.h"

namespace Tramwick::UI {

void PurchaseButtonView::Unsubscribe() {
  if (_currency && _fundsObserver) {
    _currency->OnAdded().Remove(_fundsObserver);
    _currency->OnSpent().Remove(_fundsObserver);
  }
}

void PurchaseButtonView::Initilize(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price,
                                   std::function<void()> action) {
  // A button set up again follows only its newest currency (the window re-initialises it after
  // every purchase): the older subscription goes first.
  Unsubscribe();
  _price = price;
  _currency = std::move(currency);
  if (_priceText) _priceText->set_text(std::string(PRICE_PREFIX) + engine::Str::ToString(price));
  CheckFunds();
  // Created once and reused, so that Unsubscribe can remove the very observer that was added.
  if (!_fundsObserver) _fundsObserver = ::ZarvoApp::Utils::MakeObserver<double>([this](double) { CheckFunds(); });
  if (_currency) {
    _currency->OnAdded().Add(_fundsObserver);
    _currency->OnSpent().Add(_fundsObserver);
  }
  _purchaser = std::make_unique<Tramwick::Economics::CurrencyPurchaser>(_currency, price);
  if (_button) {
    // This also clears listeners added through AddListener, so those must be added again after
    // each Initilize.
    _button->onClick.RemoveAllListeners();
    _button->onClick.AddListener([this, action = std::move(action)] {
      if (action) action();
      if (_button) PlayPressAnimation(_button->transform(), 0.85f);
    });
  }
}

void PurchaseButtonView::CheckFunds() {
  // A price equal to the amount is affordable; without a currency nothing is, a price of 0
  // included.
  const bool affordable = _currency && _price <= _currency->Amount();
  if (_button) _button->set_interactable(affordable);
  if (_background) _background->sprite = affordable ? _activeSprite : _inactiveSprite;
}

void PurchaseButtonView::Purchase() {
  if (!_purchaser) return;
  _purchaser->Purchase();
  OnPurchase.Invoke();
}

void PurchaseButtonView::AddListener(std::function<void()> action) {
  if (_button) _button->onClick.AddListener(std::move(action));
}

void PurchaseButtonView::SetLabel(const std::string& text) {
  if (_label) _label->set_text(text);
}

void PurchaseButtonView::OnDestroy() {
  // The currency is shared and may outlive the view, which the observer captures.
  Unsubscribe();
  View::OnDestroy();
}

}  // namespace Tramwick::UI
