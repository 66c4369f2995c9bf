// UpgradableMediator: ties an upgradable scene object to its unit model. Once the game state is
// ready it looks the unit up by _unitId, shows the unit's level on the object's IUpgradableView
// at once and animates every later level change, loads the unit's picture, and passes taps of
// its ClickableObject on as OnClick. Upgrade() buys the next level against the balance list
// through the register's TryBuyAndSave (the payment and the unit saved together at once) and
// raises OnUpgrade whether the purchase went through or not (so a window refreshes either way);
// LastUpgradeWentThrough tells which it was.
// A unit id the register does not know leaves the mediator idle. Main thread only.
#pragma once

#include "ZarvoApp.Balance.UpgradableView/Api/IUpgradableView.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Display/IUnitDisplayData.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Level/IUnitLevel.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUnitProduct.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/IUnlockableUnit.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitModelLookup.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tramwick::Upgrades {
class CameraFocuser;
}

namespace Upgrades {

class ClickableObject;

class UpgradableMediator : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Upgrades.UpgradableMediator")
  using Register_t = ZarvoApp::Balance::UpgradeSystem::Api::Register::IUnitModelLookup;
  using Balance_t = ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance;

  std::string _unitId;                                           ///< editable
  engine::Ref<ClickableObject> _clickableObject;                 ///< editable
  engine::Ref<Tramwick::Upgrades::CameraFocuser> _cameraFocuser;  ///< editable

  engine::inject::Inject<Register_t> Register{this};
  engine::inject::Inject<Balance_t> Balance{this};

  ::ZarvoApp::Utils::ObserverList<UpgradableMediator&>& OnClick() { return _onClick; }
  ::ZarvoApp::Utils::ObserverList<UpgradableMediator&>& OnUpgrade() { return _onUpgrade; }

  void ExtendedStart() override;
  void OnDestroy() override;

  void Select();
  void Deselect();
  /// Buys the next level (or starts its timed unlock) with the balance list.
  void Upgrade();
  /// The last Upgrade bought something: the level rose or its timed unlock started (false before
  /// the first, and after a press the balance could not pay).
  bool LastUpgradeWentThrough() const { return _lastUpgradeWentThrough; }

  const std::string& UnitId() const { return _unitId; }
  bool IsSelected() const { return _isSelected; }
  const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
  std::string Name() const;
  std::string Description() const;
  int32_t CurrentLevel() const;
  int32_t MaxLevel() const;
  /// The first figure of the unit's cost, 0 without a cost.
  double Price() const;
  /// One currency's share of the price of the next level (or of starting its timed unlock).
  struct PriceEntry {
    std::string currencyId;
    double amount = 0.0;
  };
  /// Every entry of the price, in the cost's order (empty without a cost).
  std::vector<PriceEntry> PriceEntries() const;
  /// A timed unlock of the next level runs; TimeToUnlock is what is left of it [Units: s].
  bool IsUnlocking() const;
  double TimeToUnlock() const;
  /// The wait the next purchase starts (a timed unlock of the next level) [Units: s]; 0 when the
  /// next level opens at once, and while its unlock already runs.
  double UnlockWait() const;
  /// Bound to a unit (ExtendedStart ran and the register knew the id).
  bool IsBound() const { return _levelModel != nullptr; }

 private:
  ZarvoApp::Balance::UpgradableView::Api::IUpgradableView* _view = nullptr;
  std::shared_ptr<ZarvoApp::Balance::UpgradeSystem::Api::IUnitModel> _unit;
  ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel* _levelModel = nullptr;
  ZarvoApp::Balance::UpgradeSystem::Api::Product::IUnitProduct* _productModel = nullptr;
  ZarvoApp::Balance::UpgradeSystem::Api::Display::IUnitDisplayData* _displayData = nullptr;
  ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::IUnlockableUnit* _unlockable = nullptr;
  bool _isSelected = false;
  bool _lastUpgradeWentThrough = false;
  std::shared_ptr<engine::Sprite> _sprite;
  ::ZarvoApp::Utils::Observer<ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel&, int32_t> _levelObserver;
  ::ZarvoApp::Utils::ObserverList<UpgradableMediator&> _onClick;
  ::ZarvoApp::Utils::ObserverList<UpgradableMediator&> _onUpgrade;
};

}  // namespace Upgrades
