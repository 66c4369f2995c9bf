// ProfitCalculator: the restaurant's income. Every `_interval` seconds of game time it adds a
// payout to the soft currency through the balance's validated write (so the income is saved and
// every counter is notified). The payout is the income of the interval, _ticketPrice ×
// _passengerCount customers a minute, rounded to whole tens (halves to even): 100 for 6 s with
// the defaults, 20 for 1 s, 50 for 3 s, 0 for an interval of 0 (which still writes every frame).
//
// Per frame: the frame's (scaled) duration is added to _timeCounter; once it reaches _interval
// the payout is written (only when the soft currency is known, that is after the game state is
// ready) and the counter restarts at 0, dropping the time beyond the interval, so a long frame
// pays at most once. Negative or non-finite editor values are logged in Awake and taken as 0,
// so income never takes money away. Main thread only; a scene component under GameRoot.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrency.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"

#include <memory>
#include <string_view>

namespace Economics {

class ProfitCalculator : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Economics.ProfitCalculator")

  float _interval = 6.0f;        ///< editable [Limit: >= 0] [Units: s] between two payouts
  double _ticketPrice = 20.0;    ///< editable [Limit: >= 0] income per customer
  int32_t _passengerCount = 50;  ///< editable [Limit: >= 0] customers per minute

  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};

  void Awake() override;
  void ExtendedStart() override;
  void Update() override;

  /// One frame of `deltaTime` seconds (Update passes the frame's scaled duration).
  void Advance(float deltaTime);
  /// The income of one interval, in whole tens.
  float Payout() const;
  /// What one payout of `interval` seconds is for an income of `coinsAMinute` (whole tens).
  static float PayoutFor(double coinsAMinute, float interval);

  const std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency>& currency() const { return _currency; }
  float timeCounter() const { return _timeCounter; }


 private:
  std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency> _currency;  ///< soft, once the game state is ready
  float _timeCounter = 0.0f;  ///< [Units: s] since the last payout
};

}  // namespace Economics
