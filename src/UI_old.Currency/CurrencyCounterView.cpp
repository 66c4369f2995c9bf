/*
 * Fetches the currency once at start, then writes its amount to the text element there and on each
 * change event, until destruction removes the observer.
 */
#include "UI_old.Currency/CurrencyCounterView.h"

#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace UI_old::Currency {

void CurrencyCounterView::ExtendedStart() {
  _currency = GetCurrency();
  if (!_currency) {
    engine::Debug::LogWarning(engine::LogPrefix(CurrencyCounterView::kShortName, "ExtendedStart") + "no currency to show on " + gameObject()->name() + ".");
    return;
  }
  if (!_text) engine::Debug::LogWarning(engine::LogPrefix(CurrencyCounterView::kShortName, "ExtendedStart") + "no text element on " + gameObject()->name() + ".");
  // The observer hears only of later changes, so the present amount is drawn here first.
  Show();
  _showObserver = ::ZarvoApp::Utils::MakeObserver<BalanceCurrency&, double>([this](BalanceCurrency&, double) { Show(); });
  _currency->OnAmountChange().Add(_showObserver);
}

void CurrencyCounterView::OnDestroy() {
  // The observer's lambda holds a bare this, so it must leave the list before the view goes; both
  // are null if no currency was found.
  if (_currency && _showObserver) _currency->OnAmountChange().Remove(_showObserver);
  _showObserver = nullptr;
  ExtendedView::OnDestroy();
}

void CurrencyCounterView::Show() {
  if (engine::Text* text = _text.get()) text->set_text(ZarvoApp::Balance::Currency::Api::ShortAmount(_currency->Amount()));
}

}  // namespace UI_old::Currency
