/*
 * Carries out the timed lock of a unit: its fixed price, its countdown and the choice of the lock
 * that counts at a given level. The provider builds one lock per configured level up front, and
 * Update then points at the one for the level asked for. The lock itself moves from Locked through
 * InProgress to Unlocked, and a call that does not fit its status is logged and changes nothing.
 * RestoreUnlock writes saved state straight into the selected lock, so Update must have picked the
 * level first.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyComparator.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Unlockable/UnitLockData.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Unlockable/UnitLockProvider.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Unlockable/UnlockUnitCostData.h"
#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable {

using engine::Debug;
using engine::Str::Format;
using UpgradeSystem::Api::Unlockable::LockStatuses;

// ---- UnlockUnitCostData ----

// An unlock price does not depend on the level: an Update keeps it as it is.
void UnlockUnitCostData::Update(int32_t) {}

// The price goes in first and the balance second, and the comparator's result is passed on
// unchanged.
int UnlockUnitCostData::CompareTo(const UpgradeSystem::Api::Product::UpgradeCurrencyList& balance) const {
  return Product::UpgradeCurrencyComparator::Compare(&_value, &balance);
}

// ---- UnitLockData ----

namespace {
// Used for log text, so it tolerates gaps: no cost gives "none", and an empty entry in the list
// prints as "null".
std::string CostText(const std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost>& cost) {
  if (!cost) return "none";
  std::string s = "[";
  bool first = true;
  for (auto& c : cost->Value()) {
    if (!first) s += ", ";
    first = false;
    s += c ? c->Id() + " " + engine::Str::ToString(c->Amount()) : "null";
  }
  return s + "]";
}
}  // namespace

void UnitLockData::StartUnlock() {
  if (Status != LockStatuses::Locked) {
    Debug::LogWarning(Format("{0}.{1}: you shouldn't start unlock when status is {2}", kShortName, "StartUnlock",
                             UpgradeSystem::Api::Unlockable::ToString(Status)));
    return;
  }
  Status = LockStatuses::InProgress;
}

void UnitLockData::Evaluate(double deltaTime) {
  TimeLeft -= deltaTime;
  if (TimeLeft <= 0 && Status == LockStatuses::InProgress) {
    // A frame rarely ends exactly at zero: with 0.3 s left and a step of 0.5 s the sum is -0.2,
    // and this sets it back to 0.
    TimeLeft = 0;
    Status = LockStatuses::Unlocked;
  }
}

void UnitLockData::Skip() {
  if (Status != LockStatuses::InProgress) {
    Debug::LogWarning(Format("{0}.{1}: you shouldn't skip unlock when status is {2}", kShortName, "Skip",
                             UpgradeSystem::Api::Unlockable::ToString(Status)));
    return;
  }
  TimeLeft = 0;
  Status = LockStatuses::Unlocked;
}

std::string UnitLockData::ToString() const {
  return Format("(level: {0}, unlockTime: {1}, unlockCost: {2})", _level, UnlockTime, CostText(_unlockCost));
}

// ---- UnitLockProvider ----

UnitLockProvider::UnitLockProvider(const std::vector<Config::UnitLockConfig>& locks, const Product::CurrencyCreator& currencies) {
  for (const Config::UnitLockConfig& lock : locks) {
    if (auto it = _lockByLevel.find(lock.level); it != _lockByLevel.end()) {
      Debug::LogWarning(Format("{0}.ctor: unit lock {1} at level {2} conflicts with existing {3}! Skipping duplicate...",
                               kShortName, Config::ToString(lock), lock.level, it->second->ToString()));
      // Skipping before anything is built keeps the first lock of a level, whatever the later one
      // says.
      continue;
    }
    UpgradeSystem::Api::Product::UpgradeCurrencyList price;
    // Whole coins, like the level costs.
    for (const Config::UnitCostRawConfig& raw : lock.unlockCost)
      if (auto c = currencies ? currencies(raw.type, ::ZarvoApp::Balance::Currency::Api::WholeAmount(raw.amount)) : nullptr)
        price.push_back(std::move(c));
    // The cost stays null when no figure could be made, which UnlockCost reports as having no
    // price of its own.
    std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost> cost;
    if (!price.empty()) cost = std::make_shared<UnlockUnitCostData>(std::move(price));
    _lockByLevel[lock.level] = std::make_shared<UnitLockData>(lock.level, lock.unlockTime, std::move(cost));
  }
}

void UnitLockProvider::Update(int32_t level) {
  auto it = _lockByLevel.find(level);
  // The map and _value share the same lock object, so a lock left and selected again still has its
  // time and status.
  _value = it == _lockByLevel.end() ? nullptr : it->second;
}

void UnitLockProvider::RestoreUnlock(double time, LockStatuses status) {
  if (!_value) return;
  _value->TimeLeft = time;
  // Keeps the full time at least as long as the time left: a saved 90 s on a 60 s lock raises
  // UnlockTime to 90.
  if (time > _value->UnlockTime) _value->UnlockTime = time;
  _value->Status = status;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable
