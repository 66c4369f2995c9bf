// GameUnitRegister: every unit model of the game by id (one per game context). It saves a unit
// whenever its level changes and when its timed unlock starts, saves a purchase (the payment and
// the unit) in one batch of the save service, saves the units with a running unlock when the app
// is paused (the quit path pauses too), and
// runs the one clock of the unlock timers: a routine on the engine bridge that advances every
// running unlock by exactly 1 s per second of game time. The routine exists only while some
// unlock runs; it is stopped when the register goes away (the bridge outlives the game scene).
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitModelLookup.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitUnlockEvents.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/IGameUnitRegister.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "ZarvoApp.EngineBridge/Api/IEngineApi.h"
#include "engine/core/Routine.h"
#include "engine/inject/Injectable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register {

class GameUnitRegister final : public IGameUnitRegister,
                               public UpgradeSystem::Api::Register::IUnitModelLookup,
                               public UpgradeSystem::Api::Register::IUnitUnlockEvents,
                               public engine::inject::Injectable {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Register.GameUnitRegister")
  static constexpr double _unlockTimeStep = 1.0;  ///< [Units: s] tick length and time step

  engine::inject::Inject<EngineBridge::Api::IEngineApi> EngineApi{this};
  engine::inject::Inject<DataSaving::Api::ISaveService> SaveService{this};

  GameUnitRegister() = default;
  ~GameUnitRegister() override;

  /// Makes the one-second wait and listens to the app's pause.
  void PostConstruct() override;

  void RegisterUnit(std::shared_ptr<UnitModel> unit) override;
  std::shared_ptr<UnitModel> GetUnitById(const std::string& id) override;
  std::shared_ptr<UpgradeSystem::Api::IUnitModel> FindUnitModel(const std::string& id) override { return GetUnitById(id); }
  bool TryBuyAndSave(UpgradeSystem::Api::Product::IUnitProduct& unit,
                     const UpgradeSystem::Api::Product::UpgradeCurrencyList& balance) override;
  ::ZarvoApp::Utils::ObserverList<UpgradeSystem::Api::Unlockable::IUnlockableUnit&>& OnUnitUnlockFinished() override {
    return _onUnitUnlockFinished;
  }

  /// Units whose unlock the clock advances, in the order they started.
  size_t unlockableCount() const;
  bool isTimerRunning() const { return _routineActive; }

 private:
  void RegisterUnlockable(const std::shared_ptr<UnitModel>& unit);
  void ModelUnlockStatusHandler(const std::shared_ptr<UnitModel>& unit);
  engine::Routine UnlockTimeRoutine();
  void OnAppPause(bool pause);

  struct Subscriptions {
    std::shared_ptr<UnitModel> unit;
    ::ZarvoApp::Utils::Observer<UpgradeSystem::Api::Level::IUnitLevel&, int32_t> onLevel;
    ::ZarvoApp::Utils::Observer<UpgradeSystem::Api::Unlockable::IUnlockableUnit&> onUnlock;
    ::ZarvoApp::Utils::Observer<UpgradeSystem::Api::Unlockable::IUnlockableUnit&> onUnlockFinished;
  };

  std::vector<std::shared_ptr<UnitModel>> _register;
  std::map<std::string, std::shared_ptr<UnitModel>> _unitById;
  std::vector<Subscriptions> _subscriptions;
  engine::WaitForSeconds _waitForSeconds{static_cast<float>(_unlockTimeStep)};
  engine::RoutineHandle _unlockTimeRoutine;
  bool _routineActive = false;  ///< set before the start call: the first pass runs inside it
  std::vector<std::shared_ptr<UpgradeSystem::Api::Unlockable::IUnlockableUnit>> _unlockables;
  EngineBridge::Api::BoolObserver _pauseObserver;
  ::ZarvoApp::Utils::ObserverList<UpgradeSystem::Api::Unlockable::IUnlockableUnit&> _onUnitUnlockFinished;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Register
