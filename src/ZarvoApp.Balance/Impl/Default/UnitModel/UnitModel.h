// UnitModel: the state and rules of one unit at run time: level, texts, the cost of the next
// level and the refund, the ability value and the timed lock at the current level. It checks
// prices against the balance list, pays from it and raises the level, and tells its observers
// about every change. Made by UnitModelFactory (loaded or new), configured once by ApplyConfig,
// then lives as long as the unit register. Saved under "balance/upgrades/unit_model_" + Id.
//
// A running timed unlock is saved with the wall-clock time it ends ("UnlockEndsAt"): loaded, it
// resumes with the time left by the wall clock, so the time the game was closed counts, and one
// that ended meanwhile opens at once. A clock that went back since the save counts no time away
// (the unlock keeps the time it had left, logged), like the earnings while away. A file without
// the member (an older save) resumes with its saved time left. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Display/IUnitDisplayData.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/IUnitModel.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Level/IUnitLevel.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUnitProduct.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/IUnlockableUnit.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/DoubleValueProvider.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfig.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Unlockable/UnitLockProvider.h"
#include "ZarvoApp.DataSaving/Api/ISaveable.h"

#include <functional>
#include <memory>
#include <string>

namespace ZarvoApp::Balance::Impl::Default::UnitModel {

namespace Product {
class UpgradeCurrencyFactory;
}

class UnitModel final : public UpgradeSystem::Api::IUnitModel,
                        public UpgradeSystem::Api::Level::IUnitLevel,
                        public UpgradeSystem::Api::Display::IUnitDisplayData,
                        public UpgradeSystem::Api::Product::IUnitProduct,
                        public UpgradeSystem::Api::Unlockable::IUnlockableUnit,
                        public DataSaving::Api::ISaveable {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.UnitModel")
  static constexpr const char* PATH_PREFIX = "balance/upgrades/unit_model_";
  using IUpgradeCost = UpgradeSystem::Api::Product::IUpgradeCost;
  using UpgradeCurrencyList = UpgradeSystem::Api::Product::UpgradeCurrencyList;
  using LockStatuses = UpgradeSystem::Api::Unlockable::LockStatuses;

  UnitModel() = default;
  explicit UnitModel(std::string id) : _id(std::move(id)) {}

  /// Takes the configuration; a level read from the file stays, else the initial level is used.
  /// Prices are made of the context's `currencies` (the model keeps them).
  void ApplyConfig(const Config::UnitConfig& config, std::shared_ptr<const Product::UpgradeCurrencyFactory> currencies);

  const std::string& Id() const override { return _id; }

  // ---- ability ----
  double Ability() const override;
  double GetAbility(int32_t level) override;

  // ---- level ----
  ::ZarvoApp::Utils::ObserverList<IUnitLevel&, int32_t>& OnLevelChange() override { return _onLevelChange; }
  int32_t Level() const override { return _level; }
  int32_t MaxLevel() const override { return _maxLevel; }
  bool IsMaxLevel() const override { return _level >= _maxLevel; }
  bool TryUpgrade() override;
  bool TryDowngrade() override;

  // ---- display ----
  TextObservers& OnNameChange() override { return _onNameChange; }
  TextObservers& OnDescriptionChange() override { return _onDescriptionChange; }
  TextObservers& OnImageSourceChange() override { return _onImageSourceChange; }
  const std::string& Name() const override { return _name; }
  /// The description format with the level and its ability; at level 0 (not bought yet) with
  /// level 1 and its ability, what buying the unit gives.
  std::string Description() const override;
  const std::string& ImageSource() const override { return _imageSource; }

  // ---- product ----
  ::ZarvoApp::Utils::ObserverList<IUnitProduct&, std::shared_ptr<IUpgradeCost>>& OnCostChange() override {
    return _onCostChange;
  }
  std::shared_ptr<IUpgradeCost> Cost() const override;
  std::shared_ptr<IUpgradeCost> Refund() const override { return _refund; }
  bool CanBuy(const UpgradeCurrencyList& balance) const override;
  bool TryBuy(const UpgradeCurrencyList& balance) override;
  bool CanSell() const override { return CanDowngrade(); }
  bool TrySell(const UpgradeCurrencyList& balance) override;

  // ---- unlocking ----
  ::ZarvoApp::Utils::ObserverList<IUnlockableUnit&>& OnUnlockStarted() override { return _onUnlockStarted; }
  ::ZarvoApp::Utils::ObserverList<IUnlockableUnit&>& OnUnlockFinished() override { return _onUnlockFinished; }
  bool IsUnlockable() const override { return CurrentLock() != nullptr; }
  LockStatuses LockStatus() const override;
  double UnlockTime() const override;
  double TimeToUnlock() const override;
  void EvaluateUnlockTime(double deltaTime) override;
  bool TrySkipUnlock() override;

  // ---- saving ----
  std::string GetPath() const override { return PATH_PREFIX + _id; }
  bool IsExplicitSavingEnabled() const override { return false; }

  /// The wall clock in seconds since 1970; tests replace it.
  static std::function<double()> WallClock;

  /// Registers the saved form: "_level", "Id", "LockStatus", "TimeToUnlock", "UnlockEndsAt".
  static void RegisterSavedType();
  /// Fixes the id after a load (the file's own "Id" member must not move the unit).
  void SetId(std::string id) { _id = std::move(id); }

 private:
  bool CanDowngrade() const { return _isDowngradable && _level > 0; }
  const Unlockable::UnitLockData* CurrentLock() const { return _unitLockData ? _unitLockData->Value().get() : nullptr; }
  Unlockable::UnitLockData* CurrentLock() { return _unitLockData ? _unitLockData->Value().get() : nullptr; }
  void UpdateValues(int32_t level);
  void SetLevel(int32_t level);
  /// The saved time left of a running unlock, moved on by the wall-clock time since the save.
  double ResumedTimeLeft() const;

  std::string _id;
  int32_t _level = -1;
  int32_t _maxLevel = 0;
  std::string _name;
  std::string _descriptionFormat;
  std::string _imageSource;
  std::shared_ptr<IUpgradeCost> _cost;
  std::shared_ptr<IUpgradeCost> _refund;
  bool _isDowngradable = false;
  std::unique_ptr<Common::DoubleValueProvider> _abilityProvider;
  std::unique_ptr<Unlockable::UnitLockProvider> _unitLockData;
  LockStatuses _lockStatusRequest = LockStatuses::None;
  double _timeToUnlockRequest = -1.0;
  double _unlockEndsAtRequest = 0.0;  ///< [Units: s since 1970] 0: not saved

  ::ZarvoApp::Utils::ObserverList<IUnitLevel&, int32_t> _onLevelChange;
  TextObservers _onNameChange;
  TextObservers _onDescriptionChange;
  TextObservers _onImageSourceChange;
  ::ZarvoApp::Utils::ObserverList<IUnitProduct&, std::shared_ptr<IUpgradeCost>> _onCostChange;
  ::ZarvoApp::Utils::ObserverList<IUnlockableUnit&> _onUnlockStarted;
  ::ZarvoApp::Utils::ObserverList<IUnlockableUnit&> _onUnlockFinished;
};

/// Builds the price of a cost configuration: none for an empty list, else one series per entry,
/// whose figures `currencies` makes.
std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCost> BuildUpgradeCost(const Config::UnitCostConfig& config,
                                                                            const Product::CurrencyCreator& currencies);

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel
