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
  const double now = Clock();
  const double away = now - _record->LastSeen;
  const IncomeConfig* config = _income ? _income->_config.get() : nullptr;
  Economics::ProfitCalculator* calculator = _income ? _income->_profitCalculator.get() : nullptr;
  if (!loaded || _record->LastSeen <= 0.0) {
    Debug::Log(std::string(kShortName) + ".ExtendedStart: the first session; the clock starts now.");
  } else if (!std::isfinite(away) || away < 0.0) {
    Debug::LogWarning(Format(std::string(kShortName) + ".ExtendedStart: the clock is {0} s behind the end of the last session; "
                             "nothing is earned for the time away.", -away));
  } else if (!config || !calculator) {
    Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no income to pay the time away with.");
  } else if (away < config->awayMinimumSeconds) {
    Debug::Log(Format(std::string(kShortName) + ".ExtendedStart: away {0} s, less than {1} s: nothing earned.", std::floor(away),
                      config->awayMinimumSeconds));
  } else {
    _awayAtStart = away;
    double counted = away;
    if (away > config->awayCapSeconds) {
      counted = std::max(0.0, config->awayCapSeconds);
      Debug::Log(Format(std::string(kShortName) + ".ExtendedStart: away {0} s, counted as the cap of {1} s.", std::floor(away), counted));
    }
    // Whole payouts of the calculator, as if it had run all the while.
    const double payouts = calculator->_interval > 0.0f ? std::floor(counted / calculator->_interval) : 0.0;
    _earnedAtStart = payouts * calculator->Payout();
    _record->Pending += _earnedAtStart;
    Debug::Log(Format(std::string(kShortName) + ".ExtendedStart: away {0} s, the restaurant earned {1} (to collect: {2}).",
                      std::floor(away), _earnedAtStart, _record->Pending));
  }
  _record->LastSeen = now;
  SaveRecord();  // before anything is offered: the same time is never counted twice
  _started = true;
  if (_record->Pending > 0.0) {
    if (Windows) {
      Windows->OpenWindow(std::make_shared<ZarvoApp::WindowSystem::Api::OpenWindowRequest>(
          ZarvoApp::WindowSystem::Api::WindowTypeOf<AwayEarningsPopup>(), ZarvoApp::WindowSystem::Api::QueueTypes::Queued));
    } else {
      Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no window service; the earnings wait for the next start.");
    }
  }
}

bool AwayEarnings::SaveRecord() { return SaveService && _record && SaveService->Save(*_record); }

void AwayEarnings::Keep() {
  if (!_started || !_record) return;
  _record->LastSeen = Clock();
  SaveRecord();
}

void AwayEarnings::Update() {
  _sinceKeep += engine::Time::unscaledDeltaTime();
  if (_sinceKeep < _keepInterval) return;
  _sinceKeep = 0.0f;
  Keep();
}

void AwayEarnings::OnApplicationPause(bool paused) {
  if (paused) Keep();
}

void AwayEarnings::OnApplicationQuit() { Keep(); }

bool AwayEarnings::Collect() {
  if (!_record || _record->Pending <= 0.0) return false;
  auto soft = Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  if (!soft) {
    Debug::LogWarning(std::string(kShortName) + ".Collect: no soft currency; the earnings wait.");
    return false;
  }
  const double amount = _record->Pending;
  _record->Pending = 0.0;
  SaveRecord();  // cleared first: a crash after the grant cannot grant it again
  const double expected = soft->Amount() + amount;
  soft->SetAmount(expected);
  if (soft->Amount() != expected) {
    _record->Pending = amount;
    SaveRecord();
    Debug::LogWarning(Format(std::string(kShortName) + ".Collect: the soft currency refused {0}; it waits to be collected.", amount));
    return false;
  }
  Debug::Log(Format(std::string(kShortName) + ".Collect: granted {0} earned while away.", amount));
  return true;
}

}  // namespace Snackora::Economy
