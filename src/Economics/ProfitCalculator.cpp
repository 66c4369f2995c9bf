/*
 * Pays income into the soft currency at intervals. Awake corrects the editable values,
 * ExtendedStart looks up the currency, and Update feeds frame time to Advance, which pays when the
 * interval is full.
 */
#include "Economics/ProfitCalculator.h"

#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Economics {

namespace {

/// Nearest whole number, halves to the even neighbour (independent of the FPU rounding mode).
float RoundHalfToEven(float v) {
  float lower = std::floor(v);
  float diff = v - lower;
  if (diff > 0.5f) return lower + 1.0f;
  if (diff < 0.5f) return lower;
  // Only an exact half gets here: 2.5 has the even lower neighbour 2 and stays there, while 3.5
  // goes up to 4.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

template <class T>
void RefuseBadValue(T& field, const char* what, const std::string& object) {
  // The finite test is needed for infinity, which would pass the comparison with zero.
  if (std::isfinite(static_cast<double>(field)) && field >= T(0)) return;
  engine::Debug::LogWarning(engine::Str::Format(std::string(ProfitCalculator::kShortName) + ".Awake: {0} cannot be negative or undefined ({1} on {2}), using 0.",
                                                what, static_cast<double>(field), object));
  field = T(0);
}

}  // namespace

void ProfitCalculator::Awake() {
  ExtendedView::Awake();
  RefuseBadValue(_interval, "interval", gameObject()->name());
  RefuseBadValue(_ticketPrice, "ticket price", gameObject()->name());
  RefuseBadValue(_passengerCount, "passenger count", gameObject()->name());
}

void ProfitCalculator::ExtendedStart() {
  _currency = Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  if (!_currency)
    engine::Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no soft currency registered, " + gameObject()->name() +
                              " pays no income.");
}

void ProfitCalculator::Update() { Advance(engine::Time::deltaTime()); }

void ProfitCalculator::Advance(float deltaTime) {
  _timeCounter += deltaTime;
  if (_timeCounter < _interval) return;
  // Without a currency the counter still restarts, so no unpaid time builds up.
  if (_currency) _currency->SetAmount(_currency->Amount() + Payout());
  _timeCounter = 0.0f;
}

float ProfitCalculator::Payout() const { return PayoutFor(_ticketPrice * _passengerCount, _interval); }

float ProfitCalculator::PayoutFor(double coinsAMinute, float interval) {
  double perInterval = coinsAMinute / 60.0 * interval;
  // Dividing by ten first makes the rounding work on tens. At 1000 a minute, 1.5 s earns 25, and
  // 2.5 rounds to 2, paying 20.
  return 10.0f * RoundHalfToEven(static_cast<float>(perInterval) / 10.0f);
}

}  // namespace Economics
