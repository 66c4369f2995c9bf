#include "Snackora.Economy/Api/AwayEarnings.h"

#include "Snackora.Economy/Api/AwayEarningsPopup.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Snackora::Economy {

using engine::Debug;
using engine::Str::Format;

// Wall time is needed because the value is compared across runs; a steady clock has no fixed
// starting point. It can also be set back, which ExtendedStart handles as a negative gap.
std::function<double()> AwayEarnings::Clock = [] {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
};

void AwayEarnings::ExtendedStart() {
  if (!SaveService) {
    Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no save service; nothing is earned while away.");
    return;
  }
  if (_income && !_income->applied()) _income->Apply();  // the income of the restaurant as it stands
  bool loaded = false;
  _record = SaveService->Load<SessionClock>(loaded);
  if (!(_record->Pending >= 0.0 && _record->Pending <= kMaxPending)) {
    // Taken off the away earnings, a negative figure would cost the player money.
    Debug::LogWarning(Format(std::string(SessionClock::PATH) + ": field 'Pending': {0} is outside [0, 1e15]; the default 0 is used.",
                             _record->Pending));
    _record->Pending = 0.0;
  }
  const double now = Clock();
  if (!loaded || _record->LastSeen <= 0.0)
    Debug::Log(std::string(kShortName) + ".ExtendedStart: the first session; the clock starts now.");
  else
    Earn(now - _record->LastSeen, "ExtendedStart");
  _record->LastSeen = now;
  _started = true;
  Offer("ExtendedStart");
}

void AwayEarnings::Earn(double away, const char* method) {
  const std::string where = std::string(kShortName) + "." + method;
  _earnedAtStart = 0.0;
  _awayAtStart = 0.0;
  _countedAtStart = 0.0;
  const IncomeConfig* config = _income ? _income->_config.get() : nullptr;
  Economics::ProfitCalculator* calculator = _income ? _income->_profitCalculator.get() : nullptr;
  if (!std::isfinite(away) || away < 0.0) {
    Debug::LogWarning(Format(where + ": the clock is {0} s behind the end of the last session; nothing is earned for the time away.",
                             std::floor(-away)));
  } else if (!config || !calculator) {
    Debug::LogWarning(where + ": no income to pay the time away with.");
  } else if (away < config->awayMinimumSeconds) {
    Debug::Log(Format(where + ": away {0} s, less than {1} s: nothing earned.", std::floor(away), config->awayMinimumSeconds));
  } else {
    _awayAtStart = away;
    double counted = away;
    if (away > config->awayCapSeconds) {
      counted = std::max(0.0, config->awayCapSeconds);
      Debug::Log(Format(where + ": away {0} s, counted as the cap of {1} s.", std::floor(away), counted));
    }
    _countedAtStart = counted;
    // Whole payouts of the calculator, as if it had run all the while.
    const double payouts = calculator->_interval > 0.0f ? std::floor(counted / calculator->_interval) : 0.0;
    _earnedAtStart = payouts * calculator->Payout();
    _record->Pending += _earnedAtStart;
    Debug::Log(Format(where + ": away {0} s, the restaurant earned {1} (to collect: {2}).", std::floor(away), _earnedAtStart,
                      _record->Pending));
  }
}

void AwayEarnings::Offer(const char* method) {
  const std::string where = std::string(kShortName) + "." + method;
  // Before anything is offered: the same time is never counted twice. A record that cannot be
  // written (a read-only folder) would count it again at every start, so nothing is offered.
  _recordWritten = SaveRecord();
  if (!_recordWritten) {
    _record->Pending -= _earnedAtStart;
    if (_record->Pending > 0.0 || _earnedAtStart > 0.0)
      Debug::LogError(Format(where + ": the record of the time paid cannot be written; "
                             "nothing is offered this session ({0} waits for a start that can write it).",
                             _record->Pending + _earnedAtStart));
    _earnedAtStart = 0.0;
    return;
  }
  if (_record->Pending > 0.0) {
    if (Windows) {
      Windows->OpenWindow(std::make_shared<ZarvoApp::WindowSystem::Api::OpenWindowRequest>(
          ZarvoApp::WindowSystem::Api::WindowTypeOf<AwayEarningsPopup>(), ZarvoApp::WindowSystem::Api::QueueTypes::Queued));
    } else {
      Debug::LogWarning(where + ": no window service; the earnings wait for the next start.");
    }
  }
}

bool AwayEarnings::SaveRecord() { return SaveService && _record && SaveService->Save(*_record); }

void AwayEarnings::Keep() {
  // Until ExtendedStart has measured the gap, moving LastSeen would erase it.
  if (!_started || !_record) return;
  _record->LastSeen = Clock();
  SaveRecord();
}

void AwayEarnings::Update() {
  if (_pausedAt > 0.0) _runWhilePaused += engine::Time::unscaledDeltaTime();
  _sinceKeep += engine::Time::unscaledDeltaTime();
  if (_sinceKeep < _keepInterval) return;
  _sinceKeep = 0.0f;
  Keep();
}

void AwayEarnings::OnApplicationPause(bool paused) {
  if (!_started || !_record) return;
  if (paused) {
    Keep();
    if (_pausedAt <= 0.0) {
      _pausedAt = Clock();
      _runWhilePaused = 0.0;
    }
    return;
  }
  if (_pausedAt <= 0.0) return;
  // A phone or a hidden browser tab stops the game's frames while it is in the background: that
  // time is paid as at a start. Whatever the game kept running meanwhile (a minimised desktop
  // window still plays) is not paid twice.
  const double now = Clock();
  // (A clock that went back stays negative and earns nothing, logged; frames counted a little
  // past the clock are not.)
  const double wall = now - _pausedAt;
  const double away = wall < 0.0 ? wall : std::max(0.0, wall - _runWhilePaused);
  _pausedAt = 0.0;
  _runWhilePaused = 0.0;
  Earn(away, "Resume");
  _record->LastSeen = now;
  Offer("Resume");
}

void AwayEarnings::OnApplicationQuit() { Keep(); }

bool AwayEarnings::Collect() {
  if (!_record || _record->Pending <= 0.0) return false;
  auto soft = Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  if (!soft) {
    Debug::LogWarning(std::string(kShortName) + ".Collect: no soft currency; the earnings wait.");
    return false;
  }
  if (!_recordWritten) return false;  // the start could not write the record: nothing was offered
  const double amount = _record->Pending;
  const double expected = soft->Amount() + amount;
  // The cleared record and the new amount are written as one batch: a kill at any moment leaves
  // both on disk or neither, so the earnings are neither lost nor granted twice.
  SaveService->BeginBatch();
  _record->Pending = 0.0;
  SaveRecord();
  soft->SetAmount(expected);
  const bool granted = soft->Amount() == expected;
  if (!granted) {
    _record->Pending = amount;
    SaveRecord();
  }
  const bool written = SaveService->EndBatch();
  if (!granted) {
    Debug::LogWarning(Format(std::string(kShortName) + ".Collect: the soft currency refused {0}; it waits to be collected.", amount));
    return false;
  }
  if (!written)
    Debug::LogError(Format(std::string(kShortName) + ".Collect: granted {0}, but the record and the soft currency could not "
                           "both be written (logged above).", amount));
  else
    Debug::Log(Format(std::string(kShortName) + ".Collect: granted {0} earned while away.", amount));
  return true;
}

}  // namespace Snackora::Economy
