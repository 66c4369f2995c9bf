/*
 * Drives one unit's level, price and timed unlock. ApplyConfig builds the ability, cost, refund
 * and lock data, and completes a load by turning the saved lock state into a live one. A purchase
 * runs from TryBuy through CanBuy and Cost to TryUpgrade, which either starts a locked level's
 * timer or raises the level. The timer is advanced from outside through EvaluateUnlockTime, which
 * calls TryUpgrade again once the lock opens.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UnitUpgradeCost.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"
#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/data/TypeFields.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ZarvoApp::Balance::Impl::Default::UnitModel {

using engine::Debug;
using engine::Str::Format;
using UpgradeSystem::Api::Unlockable::LockStatuses;
namespace Unl = UpgradeSystem::Api::Unlockable;

// No series means no cost object, and the users of that null rely on it: CanBuy asks no level
// price, TrySell pays nothing back. Each series holds its own copy of the creator function.
std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost> BuildUpgradeCost(const Config::UnitCostConfig& config,
                                                                            const Product::CurrencyCreator& currencies) {
  if (config.calculated.empty()) return nullptr;
  std::vector<std::shared_ptr<Product::UpgradeCurrencyValues>> series;
  series.reserve(config.calculated.size());
  for (const Config::UnitCostSeriesConfig& s : config.calculated)
    series.push_back(std::make_shared<Product::UpgradeCurrencyValues>(
        s.indexOffset, s.startLevel, s.endLevel, s.type, s.startValue, s.valueStep, s.valueMethod,
        currencies, s.rawValues));
  return std::make_shared<Product::UnitUpgradeCost>(std::move(series));
}

namespace {

using CurrencyPtr = std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency>;

/// The first currency of the balance list with that id, or nullptr.
CurrencyPtr FindById(const UnitModel::UpgradeCurrencyList& balance, const std::string& id) {
  auto match = std::find_if(balance.begin(), balance.end(), [&](const auto& c) { return c && c->Id() == id; });
  return match == balance.end() ? nullptr : *match;
}

/// True when the balance holds the whole price in every currency. A price may list one currency
/// more than once (one entry per cost series); each entry alone can be covered while their sum
/// is not, so the entries are added up per currency first. Currencies the balance lacks are left
/// to the caller.
bool CoversWholePrice(const UnitModel::UpgradeCurrencyList& price, const UnitModel::UpgradeCurrencyList& balance) {
  // Two entries of 60 "soft" each fit a balance of 100, but add up to 120 here and fail the test
  // below.
  std::vector<std::pair<std::string, double>> totals;
  for (const auto& entry : price) {
    if (!entry) continue;
    auto t = std::find_if(totals.begin(), totals.end(), [&](const auto& p) { return p.first == entry->Id(); });
    if (t == totals.end()) totals.emplace_back(entry->Id(), entry->Amount());
    else t->second += entry->Amount();
  }
  for (const auto& [id, total] : totals)
    if (CurrencyPtr have = FindById(balance, id); have && total > have->Amount()) return false;
  return true;
}

}  // namespace

void UnitModel::ApplyConfig(const Config::UnitConfig& config, std::shared_ptr<const Product::UpgradeCurrencyFactory> currencies) {
  // Checked before the move on the next line empties the pointer.
  ENGINE_ASSERT(currencies, "pass the context's UpgradeCurrencyFactory (UpgradeSystemBinder binds it)");
  const Product::CurrencyCreator creator = Product::CreatorOf(std::move(currencies));
  // A negative level stands for none yet; a level read from a save, 0 included, is kept over the
  // config's initial one.
  if (_level < 0) _level = config.initialLevel;
  _name = config.name;
  _descriptionFormat = config.description;
  _imageSource = config.image;
  _maxLevel = config.maxLevel;
  _isDowngradable = config.isDowngradable;
  _cost = BuildUpgradeCost(config.cost, creator);
  _refund = BuildUpgradeCost(config.refund, creator);
  _abilityProvider = std::make_unique<Common::DoubleValueProvider>(config.abilityStartValue, config.abilityStep,
                                                                   config.abilityMethod);
  _unitLockData = std::make_unique<Unlockable::UnitLockProvider>(config.unitLocks, creator);
  // RestoreUnlock below is given no level, so the lock data must already stand at the current one.
  UpdateValues(_level);
  if (_timeToUnlockRequest >= 0) {
    // A hand-edited or damaged file must not leave a lock in a state it can never leave.
    if (!std::isfinite(_timeToUnlockRequest) || !Unl::IsValid(_lockStatusRequest)) {
      Debug::LogWarning(Format("{0}.{1}: saved unlock state of unit {2} is invalid (status {3}, time {4}), ignored.",
                               kShortName, "ApplyConfig", _id, static_cast<int32_t>(_lockStatusRequest),
                               _timeToUnlockRequest));
    } else {
      _unitLockData->RestoreUnlock(ResumedTimeLeft(), _lockStatusRequest);
    }
  }
}

// Time left for an unlock, less what has passed since the save. With 60 s left and an end at 1060,
// the save was made at 1000: at 1030 it gives 30, at 1100 it gives 0, and at 990 the clock has
// gone back, so the 60 stay. Other lock states, and saves without a usable end time, return the
// saved time as it is.
double UnitModel::ResumedTimeLeft() const {
  const double saved = _timeToUnlockRequest;
  if (_lockStatusRequest != LockStatuses::InProgress || !std::isfinite(_unlockEndsAtRequest) || _unlockEndsAtRequest <= 0)
    return saved;
  const double now = WallClock();
  const double savedAt = _unlockEndsAtRequest - saved;
  if (!std::isfinite(now) || now < savedAt) {
    Debug::LogWarning(Format("{0}.{1}: the clock is {2} s behind the last save of unit {3}; its unlock keeps the {4} s it had left.",
                             kShortName, "ApplyConfig", std::ceil(savedAt - now), _id, saved));
    return saved;
  }
  const double left = std::max(0.0, _unlockEndsAtRequest - now);
  Debug::Log(Format("{0}.{1}: the unlock of unit {2} resumes with {3} s left ({4} s passed since the last save).", kShortName,
                    "ApplyConfig", _id, std::ceil(left), std::floor(now - savedAt)));
  return left;
}

double UnitModel::Ability() const { return _abilityProvider ? _abilityProvider->Value() : 0.0; }

double UnitModel::GetAbility(int32_t level) { return _abilityProvider ? _abilityProvider->Calculate(level) : 0.0; }

// Seconds of the system clock, not of a steady one, because an end time written in one run is
// compared in another.
std::function<double()> UnitModel::WallClock = [] {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
};

std::string UnitModel::Description() const {
  // A unit not bought yet describes what buying it gives: the first level and its ability
  // ("serves 2 customers a minute", not "serves 0").
  if (_level == 0 && _maxLevel > 0 && _abilityProvider)
    return Format(_descriptionFormat, 1, _abilityProvider->Calculate(1));
  return Format(_descriptionFormat, _level, Ability());
}

// While a lock with its own price is current, that price replaces the level cost. CanBuy chooses
// in the same way and must go on doing so, or TryBuy would check one price and charge the other.
std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost> UnitModel::Cost() const {
  const auto* lock = CurrentLock();
  if (lock && lock->UnlockCost()) return lock->UnlockCost();
  return _cost;
}

void UnitModel::UpdateValues(int32_t level) {
  if (_abilityProvider) _abilityProvider->Update(level);
  if (_unitLockData) _unitLockData->Update(level);
  if (_cost) _cost->Update(level);
  if (_refund) _refund->Update(level);
}

// Checks no bounds: TryUpgrade, TryDowngrade and TrySell test theirs before they call. Setting the
// level it already has notifies nobody, so the register doesn't save either.
void UnitModel::SetLevel(int32_t level) {
  if (level == _level) {
    Debug::LogWarning(std::string(kShortName) + ".Level.set: you are trying to set the same level value!");
    return;
  }
  // The level and its values change before the first notification, so an observer that reads the
  // unit back finds the new level's cost and description.
  _level = level;
  UpdateValues(level);
  // Display first, the level last: the register saves the unit from OnLevelChange.
  _onCostChange.Notify(*this, _cost);
  _onNameChange.Notify(*this, _name);
  _onDescriptionChange.Notify(*this, Description());
  _onImageSourceChange.Notify(*this, _imageSource);
  _onLevelChange.Notify(*this, _level);
}

// Raises the level by one unless a lock stands in the way. A Locked one is started here and the
// answer is still false, so false doesn't mean that nothing happened; an Unlocked one lets the
// level rise, up to _maxLevel.
bool UnitModel::TryUpgrade() {
  if (auto* lock = CurrentLock()) {
    if (lock->Status == LockStatuses::InProgress) return false;
    if (lock->Status == LockStatuses::Locked) {
      lock->StartUnlock();
      // Sent after StartUnlock, because the register's observer saves the unit and puts it on a
      // clock that advances only units that are InProgress.
      _onUnlockStarted.Notify(*this);
      Debug::Log(Format("{0}.{1}.TryUpgrade: upgrade {2} is locked, time to unlock: {3} sec", kShortName, "TryUpgrade",
                        _id, lock->TimeLeft));
      return false;
    }
  }
  if (_level >= _maxLevel) return false;
  SetLevel(_level + 1);
  return true;
}

bool UnitModel::TryDowngrade() {
  if (!CanDowngrade()) return false;
  SetLevel(_level - 1);
  return true;
}

// Answers for the price Cost would return. A running unlock can't be bought again; a lock without
// its own price falls through to the level cost, and no cost at all counts as affordable. The
// maximum level is left to TryBuy.
bool UnitModel::CanBuy(const UpgradeCurrencyList& balance) const {
  if (const auto* lock = CurrentLock()) {
    if (lock->Status == LockStatuses::InProgress) return false;
    if (const auto& unlock = lock->UnlockCost())
      return unlock->IsLessOrEquals(balance) && CoversWholePrice(unlock->Value(), balance);
  }
  if (!_cost) return true;
  return _cost->IsLessOrEquals(balance) && CoversWholePrice(_cost->Value(), balance);
}

bool UnitModel::TryBuy(const UpgradeCurrencyList& balance) {
  if (!CanBuy(balance)) {
    Debug::LogWarning(std::string(kShortName) + ".TryBuy: not enough balance to buy unit (id " + _id + ")");
    return false;
  }
  // At the maximum level the level cost may still have figures, but no level can be bought:
  // paying would take the money for nothing.
  if (IsMaxLevel() && !CurrentLock()) {
    Debug::LogWarning(std::string(kShortName) + ".TryBuy: unit (id " + _id + ") is at its maximum level");
    return false;
  }
  auto price = Cost();
  if (!price) return TryUpgrade();
  // Copy: paying notifies observers, which may look at the cost.
  const UpgradeCurrencyList entries = price->Value();
  // Everything is checked before anything is paid (CanBuy above has checked the sums): a
  // purchase is paid whole or not at all. Entries of one currency are then paid as one write.
  std::vector<std::pair<CurrencyPtr, double>> payments;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    if (!entry) {
      Debug::LogWarning(Format("{0}.{1}: cost currency (index {2}) is null, ", kShortName, "TryBuy", i) +
                        "unit purchase will not affect this currency balance (unit id " + _id + ")");
      continue;
    }
    const std::string cid = entry->Id();
    if (entry->Amount() == 0) {
      Debug::LogWarning(std::string(kShortName) + ".TryBuy: cost currency \"" + cid +
                        "\" has zero Amount, unit purchase will not affect \"" + cid + "\" currency balance (unit id " +
                        _id + ")");
      continue;
    }
    CurrencyPtr match = FindById(balance, cid);
    if (!match) {
      Debug::LogError(std::string(kShortName) + ".TryBuy: balance currency found by if \"" + cid + "\" (unit id " + _id +
                      ")");
      return false;
    }
    // FindById returns the first match, so entries of one id meet in the same object: 60 and 40
    // "soft" become one payment of 100, and a balance of 150 goes to 50 in one SetAmount.
    auto p = std::find_if(payments.begin(), payments.end(), [&](const auto& q) { return q.first == match; });
    if (p == payments.end()) payments.emplace_back(match, entry->Amount());
    else p->second += entry->Amount();
  }
  for (auto& [currency, amount] : payments) currency->SetAmount(currency->Amount() - amount);
  // A purchase that pays for a timed unlock ends in false too, as TryUpgrade only starts the
  // timer; GameUnitRegister::TryBuyAndSave therefore also compares the lock status.
  return TryUpgrade();
}

// Pays the refund and goes one level down. Unlike TryBuy it isn't all or nothing: an entry whose
// currency the balance lacks is logged and skipped, and the sale goes on.
bool UnitModel::TrySell(const UpgradeCurrencyList& balance) {
  if (!CanDowngrade()) {
    Debug::LogWarning(std::string(kShortName) + ".TrySell: cannot sell unit (id " + _id + ")");
    return false;
  }
  if (_refund) {
    const UpgradeCurrencyList entries = _refund->Value();
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto& entry = entries[i];
      if (!entry) {
        Debug::LogWarning(Format("{0}.{1}: refund currency (index {2}) is null, ", kShortName, "TrySell", i) +
                          "unit sell will not affect this currency balance (unit id " + _id + ")");
        continue;
      }
      const std::string cid = entry->Id();
      if (entry->Amount() == 0) {
        Debug::LogWarning(std::string(kShortName) + ".TrySell: refund currency \"" + cid +
                          "\" has zero Amount, unit sell will not affect \"" + cid + "\" currency balance (unit id " +
                          _id + ")");
        continue;
      }
      auto match = std::find_if(balance.begin(), balance.end(), [&](const auto& c) { return c && c->Id() == cid; });
      if (match == balance.end()) {
        Debug::LogWarning(std::string(kShortName) + ".TrySell: balance currency \"" + cid +
                          "\" not found! unit sell will not affect \"" + cid + "\" currency balance (unit id " + _id +
                          ")");
        continue;
      }
      (*match)->SetAmount((*match)->Amount() + entry->Amount());
    }
  }
  // Last, because SetLevel moves _refund to the lower level: a sale at level 3 pays the refund
  // held for level 3, then sets level 2.
  SetLevel(_level - 1);
  return true;
}

LockStatuses UnitModel::LockStatus() const {
  const auto* lock = CurrentLock();
  return lock ? lock->Status : LockStatuses::Unlocked;
}

double UnitModel::UnlockTime() const {
  const auto* lock = CurrentLock();
  return lock ? lock->UnlockTime : 0.0;
}

double UnitModel::TimeToUnlock() const {
  const auto* lock = CurrentLock();
  return lock ? lock->TimeLeft : 0.0;
}

// One tick of the current lock. Once Evaluate leaves it Unlocked, TryUpgrade no longer stops at
// the lock and can raise the level.
void UnitModel::EvaluateUnlockTime(double deltaTime) {
  auto* lock = CurrentLock();
  if (!lock) {
    Debug::LogError(std::string(kShortName) + ".EvaluateUnlockTime: cannot evaluate time because current lock data is null!");
    return;
  }
  lock->Evaluate(deltaTime);
  if (lock->Status == LockStatuses::Unlocked) {
    if (!TryUpgrade()) Debug::LogError(std::string(kShortName) + ".EvaluateUnlockTime: something went wrong on unlock!");
    // Sent after the upgrade, so observers see the new level, and CurrentLock may by then be the
    // next level's.
    _onUnlockFinished.Notify(*this);
  }
}

// Ends a running unlock at once; in other lock states, or with no lock, it warns and returns
// false. True means the skip was done, whatever TryUpgrade returned.
bool UnitModel::TrySkipUnlock() {
  auto* lock = CurrentLock();
  if (lock && lock->Status == LockStatuses::InProgress) {
    lock->Skip();
    _onUnlockFinished.Notify(*this);
    TryUpgrade();
    return true;
  }
  if (!lock) {
    Debug::LogWarning(
        Format("{0}.{1}: model {2} is not unlockable at level {3}!", kShortName, "TrySkipUnlock", _id, _level));
    return false;
  }
  Debug::LogWarning(Format("{0}.{1}: model {2} LockStatus must be \"{3}\" to skip unlock (current: {4})", kShortName,
                           "TrySkipUnlock", _id, Unl::ToString(LockStatuses::InProgress), Unl::ToString(lock->Status)));
  return false;
}

// The lock fields are written from the live lock but read back only into requests, because
// ApplyConfig builds the lock data later; loading must therefore come before ApplyConfig.
// UnlockEndsAt is the wall clock plus the time left, 1000 + 60 = 1060, or 0 when no unlock runs,
// which ResumedTimeLeft takes as no end time.
void UnitModel::RegisterSavedType() {
  engine::TypeRegistry::Struct<UnitModel>()
      .Field("_level", &UnitModel::_level)
      .Field("Id", &UnitModel::_id)
      .Property<LockStatuses>(
          "LockStatus", [](const UnitModel& u) { return u.LockStatus(); },
          [](UnitModel& u, const LockStatuses& s) { u._lockStatusRequest = s; })
      .Property<double>(
          "TimeToUnlock", [](const UnitModel& u) { return u.TimeToUnlock(); },
          [](UnitModel& u, const double& t) { u._timeToUnlockRequest = t; })
      .Property<double>(
          "UnlockEndsAt",
          [](const UnitModel& u) { return u.LockStatus() == LockStatuses::InProgress ? WallClock() + u.TimeToUnlock() : 0.0; },
          [](UnitModel& u, const double& t) { u._unlockEndsAtRequest = t; });
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel
