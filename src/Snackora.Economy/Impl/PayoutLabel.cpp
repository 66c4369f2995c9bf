/*
 * Turns growth of the soft currency into a short rise and fade of one text. The observer made in
 * ExtendedStart passes each gain to Show, which sets _age to 0; Update then advances it and has
 * Place set position and alpha until the duration is over. A negative _age means that nothing is
 * moving.
 */
#include "Snackora.Economy/Api/PayoutLabel.h"

#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Snackora::Economy {

void PayoutLabel::Awake() {
  ExtendedView::Awake();
  if (_text) _text->set_enabled(false);
}

void PayoutLabel::ExtendedStart() {
  _currency = Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  if (!_currency) return;
  _last = _currency->Amount();
  _observer = ::ZarvoApp::Utils::MakeObserver<Currency_t&, double>([this](Currency_t&, double amount) {
    const double grown = amount - _last;
    // Spending moves _last too, so 100, then 60, then 75 shows "+15".
    _last = amount;
    if (grown > 0.0) Show(grown);
  });
  _currency->OnAmountChange().Add(_observer);
}

void PayoutLabel::Show(double amount) {
  if (!_text) return;
  // Read once, before the first Place moves the text; read during a rise, it would shift the
  // resting position.
  if (!_hasHome) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(_text->transform())) _home = rect->anchoredPosition();
    _hasHome = true;
  }
  _text->set_text("+" + engine::Str::ToString(amount));
  _text->set_enabled(true);
  _age = 0.0f;
  Place(0.0f);
}

void PayoutLabel::Place(float t) {
  if (!_text) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(_text->transform()))
    rect->set_anchoredPosition(engine::Vector2(_home.x, _home.y - _rise * (1.0f - t)));
  auto c = _text->color();
  // Opaque for the first 60% of the rise, then linear to 0: at t = 0.8 alpha is 0.5.
  c.a = t < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.6f) / 0.4f);
  _text->set_color(c);
}

void PayoutLabel::Update() {
  if (_age < 0.0f) return;
  _age += engine::Time::unscaledDeltaTime();
  const float t = _duration > 0.0f ? std::min(1.0f, _age / _duration) : 1.0f;
  Place(t);
  if (t >= 1.0f) {
    _age = -1.0f;
    if (_text) _text->set_enabled(false);
  }
}

void PayoutLabel::OnDestroy() {
  if (_currency && _observer) _currency->OnAmountChange().Remove(_observer);
  ExtendedView::OnDestroy();
}

}  // namespace Snackora::Economy
