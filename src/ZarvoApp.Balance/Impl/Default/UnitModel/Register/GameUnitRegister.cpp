#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/GameUnitRegister.h"

#include "engine/core/TypeNames.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <algorithm>
#include <functional>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register {

using engine::Debug;
using UpgradeSystem::Api::Unlockable::IUnlockableUnit;
using UpgradeSystem::Api::Unlockable::LockStatuses;

GameUnitRegister::~GameUnitRegister() {
  // The bridge and the units may outlive the register: nothing of theirs may call back here.
  if (_unlockTimeRoutine.running() && EngineApi) EngineApi->StopRoutine(_unlockTimeRoutine);
  if (_pauseObserver && EngineApi) EngineApi->RemoveOnAppPauseEvent(_pauseObserver);
  for (auto& s : _subscriptions) {
    s.unit->OnLevelChange().Remove(s.onLevel);
    s.unit->OnUnlockStarted().Remove(s.onUnlock);
    s.unit->OnUnlockFinished().Remove(s.onUnlockFinished);
  }
}

void GameUnitRegister::PostConstruct() {
  _waitForSeconds = engine::WaitForSeconds{static_cast<float>(_unlockTimeStep)};
  // Without a bridge there is no pause event to listen to; units can still be registered.
  if (!EngineApi) return;
  _pauseObserver = Utils::MakeObserver<bool>([this](bool pause) { OnAppPause(pause); });
  EngineApi->AddOnAppPauseEvent(_pauseObserver);
}

void GameUnitRegister::RegisterUnit(std::shared_ptr<UnitModel> unit) {
  if (!unit) {
    Debug::LogError(std::string(kShortName) + ".RegisterUnit: unit cannot be null!");
    return;
  }
  if (unit->Id().empty()) {
    Debug::LogError(engine::Str::Format("{0}.{1}: unit id cannot be empty ({2}, hashcode {3})!", kShortName,
                                        "RegisterUnit", engine::ShortTypeName(typeid(*unit)),
                                        static_cast<unsigned long long>(std::hash<const void*>{}(unit.get()))));
    return;
  }
  // Compares pointers: the same object must not get a second set of observers, or each level
  // change would save it twice.
  if (std::find(_register.begin(), _register.end(), unit) != _register.end()) {
    Debug::LogError(std::string(kShortName) + ".RegisterUnit: unit \"" + unit->Id() + "\" is already registered!");
    return;
  }
  _register.push_back(unit);
  _unitById[unit->Id()] = unit;

  Subscriptions s;
  s.unit = unit;
  // The observer sits in the unit's own list, so capturing a shared pointer would let the unit
  // keep itself alive. The raw pointer stays valid because the register holds the unit until its
  // destructor has removed the observer.
  UnitModel* raw = unit.get();
  s.onLevel = Utils::MakeObserver<UpgradeSystem::Api::Level::IUnitLevel&, int32_t>([this, raw](auto&, int32_t) {
    if (SaveService) SaveService->Save(*raw);
  });
  unit->OnLevelChange().Add(s.onLevel);
  // Must come before RegisterUnlockable, which writes its two observers into the last element.
  _subscriptions.push_back(std::move(s));
  RegisterUnlockable(unit);
}

void GameUnitRegister::RegisterUnlockable(const std::shared_ptr<UnitModel>& unit) {
  if (!unit) {
    Debug::LogError(std::string(kShortName) + ".Register: unit cannot be null, skipping registration.");
    return;
  }
  if (unit->LockStatus() == LockStatuses::InProgress) ModelUnlockStatusHandler(unit);
  std::weak_ptr<UnitModel> weak = unit;
  auto observer = Utils::MakeObserver<IUnlockableUnit&>([this, weak](IUnlockableUnit&) {
    auto u = weak.lock();
    if (!u) return;
    // The unlock's start is progress the player paid for: it is on disk from this moment (with
    // the payment, when it comes from TryBuyAndSave's batch).
    if (SaveService) SaveService->Save(*u);
    ModelUnlockStatusHandler(u);
  });
  unit->OnUnlockStarted().Add(observer);
  _subscriptions.back().onUnlock = observer;
  auto finished = Utils::MakeObserver<IUnlockableUnit&>([this](IUnlockableUnit& u) { _onUnitUnlockFinished.Notify(u); });
  unit->OnUnlockFinished().Add(finished);
  _subscriptions.back().onUnlockFinished = finished;
}

void GameUnitRegister::ModelUnlockStatusHandler(const std::shared_ptr<UnitModel>& unit) {
  // A unit listed twice would advance twice per tick, so it is listed once.
  if (std::find(_unlockables.begin(), _unlockables.end(), unit) == _unlockables.end()) _unlockables.push_back(unit);
  // An empty handle does not count as stale: it is empty while the first pass runs inside
  // StartRoutine, and a unit whose unlock starts then only needs listing.
  bool stale = _unlockTimeRoutine && !_unlockTimeRoutine.running();  // stopped from outside
  if (_routineActive && !stale) return;
  if (!EngineApi) {
    Debug::LogError(std::string(kShortName) + ".ModelUnlockStatusHandler: no engine bridge, unlock timers cannot run!");
    return;
  }
  // Set before the start call so that an unlock starting during the first pass does not launch a
  // second routine.
  _routineActive = true;
  _unlockTimeRoutine = engine::RoutineHandle();
  engine::RoutineHandle handle = EngineApi->StartRoutine(UnlockTimeRoutine());
  if (!_routineActive) return;  // ended inside its first pass
  _unlockTimeRoutine = handle;
  if (!handle.running()) {
    // The unit stays listed, and with the flag cleared the next unlock start tries again.
    _routineActive = false;
    _unlockTimeRoutine = engine::RoutineHandle();
    Debug::LogError(std::string(kShortName) + ".ModelUnlockStatusHandler: unlock timer routine could not start!");
  }
}

engine::Routine GameUnitRegister::UnlockTimeRoutine() {
  while (true) {
    // The last unit to complete is dropped one pass later, and the pass after that finds the list
    // empty and ends the routine.
    if (_unlockables.empty()) {
      _unlockTimeRoutine = engine::RoutineHandle();
      _routineActive = false;
      co_return;
    }
    // By index: a unit whose unlock starts during the pass is appended and ticked in it too.
    for (size_t i = 0; i < _unlockables.size(); ++i) {
      // Copies the pointer, because observers called during the tick may append to the list and
      // move its storage.
      auto unit = _unlockables[i];
      if (!unit) continue;
      // Only a running unlock is advanced. A unit whose unlock has completed leaves the list at
      // the next pass; counting down a lock that was never started (the next level's, right
      // after a completion) would leave it without time, so a later unlock would never finish.
      if (unit->LockStatus() != LockStatuses::InProgress) {
        // Cleared rather than erased, so that the indexes of the running pass stay valid; the gaps
        // are closed after the loop.
        _unlockables[i] = nullptr;
        continue;
      }
      unit->EvaluateUnlockTime(_unlockTimeStep);
    }
    _unlockables.erase(std::remove(_unlockables.begin(), _unlockables.end(), nullptr), _unlockables.end());
    co_await _waitForSeconds;
  }
}

bool GameUnitRegister::TryBuyAndSave(UpgradeSystem::Api::Product::IUnitProduct& unit,
                                     const UpgradeSystem::Api::Product::UpgradeCurrencyList& balance) {
  DataSaving::Api::SaveBatch batch(SaveService.get());
  std::vector<double> before;
  before.reserve(balance.size());
  for (const auto& c : balance) before.push_back(c ? c->Amount() : 0.0);
  auto* unlockable = dynamic_cast<IUnlockableUnit*>(&unit);
  const LockStatuses statusBefore = unlockable ? unlockable->LockStatus() : LockStatuses::None;
  const bool bought = unit.TryBuy(balance);
  if (!SaveService) return bought;
  // The currencies save themselves on every change, the unit on a level change or an unlock's
  // start; saved here again they are in this batch whatever those saves do (a currency whose
  // saves are put off, say).
  bool changed = bought || (unlockable && unlockable->LockStatus() != statusBefore);
  for (size_t i = 0; i < balance.size(); ++i) {
    if (!balance[i] || balance[i]->Amount() == before[i]) continue;
    changed = true;
    if (auto* saveable = dynamic_cast<const DataSaving::Api::ISaveable*>(balance[i].get())) SaveService->Save(*saveable);
  }
  if (changed)
    if (auto* saveable = dynamic_cast<const DataSaving::Api::ISaveable*>(&unit)) SaveService->Save(*saveable);
  return bought;
}

void GameUnitRegister::OnAppPause(bool pause) {
  if (!pause || !SaveService) return;
  // Ordinary ticks change the remaining time without a level event, so that time is written here.
  // A slot cleared in mid-pass gives a null cast and is skipped.
  for (auto& unit : _unlockables)
    if (auto* saveable = dynamic_cast<DataSaving::Api::ISaveable*>(unit.get())) SaveService->Save(*saveable);
}

std::shared_ptr<UnitModel> GameUnitRegister::GetUnitById(const std::string& id) {
  if (id.empty()) {
    Debug::LogError(std::string(kShortName) + ".GetUnitById: requested id cannot be empty!");
    return nullptr;
  }
  auto it = _unitById.find(id);
  if (it == _unitById.end()) {
    Debug::LogError(std::string(kShortName) + ".GetUnitById: requested id \"" + id + "\" is not registered!");
    return nullptr;
  }
  return it->second;
}

// Leaves out slots that the current pass has cleared but not yet removed.
size_t GameUnitRegister::unlockableCount() const {
  return static_cast<size_t>(std::count_if(_unlockables.begin(), _unlockables.end(), [](auto& u) { return u != nullptr; }));
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register
