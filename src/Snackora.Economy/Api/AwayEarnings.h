// AwayEarnings: what the restaurant earns while the game is closed.
//
// The session clock record ("General/session_clock") keeps the wall-clock time the session was
// last seen running (refreshed every `_keepInterval` seconds, when the app is paused and when it
// quits) and the earnings not collected yet. At the next start the time away is paid at the
// income the restaurant has then: whole payouts of the profit calculator for at most the
// formula's awayCapSeconds; an absence shorter than awayMinimumSeconds earns nothing, and a clock
// that went back earns nothing (both logged). The record is written with the new "last seen" and
// the earnings before anything is offered, so a restart never counts the same time twice; the
// earnings wait in the record until the player collects them in the pop-up; a start that cannot
// write the record offers nothing. Collecting clears them in the record and grants them through
// the soft currency's validated write in one save batch (a refused write puts them back), so no
// kill can keep the one without the other. A negative or absurd saved figure is refused (0).
// The same holds for a pause: when the app comes back (a phone app or a browser tab in the
// background gets no frames), the time it was away, less whatever it kept running meanwhile, is
// paid and offered as at a start.
// A scene component under GameRoot, beside the income. Main thread only.
#pragma once

#include "Economics/ProfitCalculator.h"
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "Snackora.Economy/Api/SessionClock.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "ZarvoApp.WindowSystem/Api/IWindowService.h"
#include "engine/core/ClassName.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Snackora::Economy {

class AwayEarnings : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Snackora.Economy.AwayEarnings")

  engine::Ref<RestaurantIncome> _income;                        ///< editable: its calculator and formula
  float _keepInterval = 10.0f;                                  ///< editable [Units: s] between two "last seen" saves

  engine::inject::Inject<ZarvoApp::DataSaving::Api::ISaveService> SaveService{this};
  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};
  engine::inject::Inject<ZarvoApp::WindowSystem::Api::IWindowService> Windows{this, engine::inject::Optional};

  /// The wall clock in seconds since 1970; tests replace it.
  static std::function<double()> Clock;

  void ExtendedStart() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// Grants the earnings waiting to be collected; false when there are none or the write is refused.
  bool Collect();
  double pending() const { return _record ? _record->Pending : 0.0; }
  /// What the last start or return from a pause found (0 when nothing was earned).
  double earnedAtStart() const { return _earnedAtStart; }
  /// How long the game was closed or paused before that [Units: s] (0 when not known or not counted).
  double awayAtStart() const { return _awayAtStart; }
  /// The part of that time that was paid: the formula's cap when the absence was longer [Units: s].
  double countedAtStart() const { return _countedAtStart; }

 private:
  /// Saves the record with "last seen" = now.
  void Keep();
  bool SaveRecord();
  /// Pays `away` seconds into the record's pending earnings (logged under `method`).
  void Earn(double away, const char* method);
  /// Writes the record and offers what it holds in the pop-up; nothing when it cannot be written.
  void Offer(const char* method);

  std::shared_ptr<SessionClock> _record;
  /// The most a record may hold waiting to be collected (far above any income's 2 hours).
  static constexpr double kMaxPending = 1e15;
  double _earnedAtStart = 0.0;
  bool _recordWritten = false;  ///< the start wrote the record: its earnings may be offered
  double _awayAtStart = 0.0;
  double _countedAtStart = 0.0;
  double _pausedAt = 0.0;        ///< the wall clock when the app was paused (0: not paused)
  double _runWhilePaused = 0.0;  ///< [Units: s] frames the app still ran while paused
  float _sinceKeep = 0.0f;
  bool _started = false;
};

}  // namespace Snackora::Economy
