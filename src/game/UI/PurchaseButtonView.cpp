#include "game/UI/PurchaseButtonView.h"

#include "Tramwick.Economics/CurrencyPurchaser.h"
#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "game/UI/PressAnimation.h"
#include "game/UI/TimerView.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <chrono>

namespace Tramwick::UI {

namespace {
// The same currency object in two entries is subscribed once.
template <class Fn>
void ForEachCurrency(const std::vector<PurchaseButtonView::PriceEntry>& entries, Fn&& fn) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& c = entries[i].currency;
    if (!c) continue;
    bool seen = std::any_of(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                            [&](const auto& e) { return e.currency == c; });
    if (!seen) fn(*c);
  }
}
}  // namespace

std::string PurchaseButtonView::PriceText(const std::vector<PriceEntry>& entries) {
  // An entry of 0 costs nothing in its currency and is not shown; a price of nothing is free.
  std::string text;
  for (const PriceEntry& e : entries) {
    if (e.amount == 0) continue;
    if (!text.empty()) text += "   ";
    text += "<sprite index=" + std::to_string(e.spriteIndex) + ">  " +
            ZarvoApp::Balance::Currency::Api::ShortPrice(e.amount);
  }
  return text.empty() ? std::string(FREE_TEXT) : text;
}

void PurchaseButtonView::Unsubscribe() {
  if (!_fundsObserver) return;
  ForEachCurrency(_entries, [this](Tramwick::Economics::ICurrency& c) {
    c.OnAdded().Remove(_fundsObserver);
    c.OnSpent().Remove(_fundsObserver);
  });
}

void PurchaseButtonView::Initilize(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price,
                                   std::function<void()> action) {
  Initilize(std::vector<PriceEntry>{{std::move(currency), price, 0}}, std::move(action));
  // The one-currency form is also what Purchase() spends.
  _purchaser = std::make_unique<Tramwick::Economics::CurrencyPurchaser>(_entries.front().currency, price);
}

void PurchaseButtonView::Initilize(std::vector<PriceEntry> price, std::function<void()> action) {
  // A button set up again follows only its newest price (the window re-initialises it after
  // every purchase): the older subscriptions go first.
  Unsubscribe();
  _entries = std::move(price);
  _purchaser.reset();
  if (!_fundsObserver) _fundsObserver = ::ZarvoApp::Utils::MakeObserver<double>([this](double) { CheckFunds(); });
  ForEachCurrency(_entries, [this](Tramwick::Economics::ICurrency& c) {
    c.OnAdded().Add(_fundsObserver);
    c.OnSpent().Add(_fundsObserver);
  });
  ShowPrice();
  if (_button) {
    _button->onClick.RemoveAllListeners();
    _button->onClick.AddListener([this, action = std::move(action)] {
      if (_timeLeft) return;  // a running unlock cannot be bought again
      if (action) action();
      if (_button) PlayPressAnimation(_button->transform(), 0.85f);
    });
  }
}

void PurchaseButtonView::ShowTimeLeft(std::optional<double> seconds) {
  const bool changed = seconds.has_value() != _timeLeft.has_value();
  _timeLeft = seconds;
  if (_timeLeft) {
    // Called every frame while the unlock runs: the text changes once a second.
    std::string left = TimerView::Format(std::chrono::duration<double>(std::max(0.0, *_timeLeft)));
    if (_priceText && _priceText->text() != left) {
      _priceText->set_text(std::move(left));
      FitPriceText();
    }
    if (changed && _label) _label->set_text(UNLOCKING_LABEL);
    CheckFunds();
  } else if (changed) {
    if (_label) _label->set_text(_labelText);
    ShowPrice();
  }
}

void PurchaseButtonView::ShowPrice() {
  if (_priceText && !_timeLeft) {
    _priceText->set_text(PriceText(_entries));
    FitPriceText();
  }
  CheckFunds();
}

void PurchaseButtonView::FitPriceText() {
  engine::Text* text = _priceText.get();
  if (!text) return;
  // A price of two currencies may be wider than the box at the editor's size: it gets smaller,
  // down to 60 % of it, rather than break onto a second line.
  if (_priceFontSize <= 0) _priceFontSize = text->fontSize();
  text->set_fontSize(_priceFontSize);
  engine::RectTransform* box = text->rectTransform();
  const float width = box ? box->rect().width : 0.0f;
  if (width <= 0) return;
  for (float size = _priceFontSize; size > _priceFontSize * 0.6f && text->Measure(0).x > width;) {
    size -= 1.0f;
    text->set_fontSize(size);
  }
}

void PurchaseButtonView::CheckFunds() {
  bool affordable = !_timeLeft;
  for (const PriceEntry& e : _entries)
    if (!e.currency || e.amount > e.currency->Amount()) affordable = false;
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
  _labelText = text;
  if (_label && !_timeLeft) _label->set_text(text);
}

void PurchaseButtonView::OnDestroy() {
  // The currency is shared and may outlive the view, which the observer captures.
  Unsubscribe();
  View::OnDestroy();
}

}  // namespace Tramwick::UI
