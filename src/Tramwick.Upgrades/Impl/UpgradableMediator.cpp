#include "Tramwick.Upgrades/Api/UpgradableMediator.h"

#include "Tramwick.Upgrades/Api/CameraFocuser.h"
#include "Tramwick.Upgrades/Api/ClickableObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"

#include <algorithm>

namespace Upgrades {

void UpgradableMediator::ExtendedStart() {
  // The first component with the view interface wins, in the order of the object's component list.
  for (auto& c : gameObject()->components())
    if (auto* v = dynamic_cast<ZarvoApp::Balance::UpgradableView::Api::IUpgradableView*>(c.get())) {
      _view = v;
      break;
    }
  if (!Register) return;
  _unit = Register->FindUnitModel(_unitId);  // an unknown id is logged by the register
  if (!_unit) return;
  _levelModel = dynamic_cast<ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel*>(_unit.get());
  _productModel = dynamic_cast<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUnitProduct*>(_unit.get());
  _displayData = dynamic_cast<ZarvoApp::Balance::UpgradeSystem::Api::Display::IUnitDisplayData*>(_unit.get());
  // The unlock face is optional: the check below leaves it out, and IsUnlocking tests it for null.
  _unlockable = dynamic_cast<ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::IUnlockableUnit*>(_unit.get());
  if (!_levelModel || !_productModel || !_displayData) {
    engine::Debug::LogError(std::string(kShortName) + ".ExtendedStart: unit \"" + _unitId + "\" lacks a level, product or display face.");
    // IsBound tests this pointer, so a unit that lacks a face counts as unbound. No observer has
    // been added yet, and OnDestroy then has none to remove.
    _levelModel = nullptr;
    return;
  }

  _levelObserver = ::ZarvoApp::Utils::MakeObserver<ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel&, int32_t>(
      [this](ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel&, int32_t level) {
        engine::Debug::Log(engine::Str::Format(std::string(kShortName) + ".OnLevelChange: {0} ({1}) is at level {2}.", _unitId,
                                               gameObject()->name(), level));
        if (_view) _view->UpdateSkin(level, false);
      });
  _levelModel->OnLevelChange().Add(_levelObserver);
  if (_view) _view->UpdateSkin(_levelModel->Level(), true);
  else engine::Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no upgradable view on " + gameObject()->name() + ".");

  _sprite = engine::Resources::Load<engine::Sprite>(_displayData->ImageSource());
  // Passes the mediator along with the tap, so a listener on several mediators can tell them
  // apart.
  if (_clickableObject) _clickableObject->OnClick.AddListener([this] { _onClick.Notify(*this); });
}

void UpgradableMediator::OnDestroy() {
  // The lambda captures this, and the shared model may live on, so the observer must not stay in
  // its list.
  if (_levelModel && _levelObserver) _levelModel->OnLevelChange().Remove(_levelObserver);
  ExtendedView::OnDestroy();
}

std::string UpgradableMediator::Name() const { return _displayData ? _displayData->Name() : std::string(); }
std::string UpgradableMediator::Description() const { return _displayData ? _displayData->Description() : std::string(); }
int32_t UpgradableMediator::CurrentLevel() const { return _levelModel ? _levelModel->Level() : 0; }
int32_t UpgradableMediator::MaxLevel() const { return _levelModel ? _levelModel->MaxLevel() : 0; }

double UpgradableMediator::Price() const {
  if (!_productModel) return 0.0;
  auto cost = _productModel->Cost();
  // Only the first figure counts: a cost of 100 and 5 gives 100. A null first figure gives 0, even
  // if others follow.
  if (!cost || cost->Value().empty() || !cost->Value().front()) return 0.0;
  return cost->Value().front()->Amount();
}

std::vector<UpgradableMediator::PriceEntry> UpgradableMediator::PriceEntries() const {
  std::vector<PriceEntry> entries;
  auto cost = _productModel ? _productModel->Cost() : nullptr;
  if (!cost) return entries;
  for (const auto& c : cost->Value())
    if (c) entries.push_back({c->Id(), c->Amount()});
  return entries;
}

bool UpgradableMediator::IsUnlocking() const {
  return _unlockable && _unlockable->LockStatus() == ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::LockStatuses::InProgress;
}

// IsUnlocking is false for a null _unlockable, so the pointer is followed only when the unit has
// the unlock face.
double UpgradableMediator::TimeToUnlock() const { return IsUnlocking() ? _unlockable->TimeToUnlock() : 0.0; }

double UpgradableMediator::UnlockWait() const {
  using ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::LockStatuses;
  if (!_unlockable || !_unlockable->IsUnlockable() || _unlockable->LockStatus() != LockStatuses::Locked) return 0.0;
  return std::max(0.0, _unlockable->UnlockTime());
}

void UpgradableMediator::Select() {
  if (_view) _view->Select();
  if (_cameraFocuser) _cameraFocuser->Focus();
  _isSelected = true;
}

void UpgradableMediator::Deselect() {
  if (_view) _view->Deselect();
  _isSelected = false;
}

void UpgradableMediator::Upgrade() {
  // A timed unlock is bought when it starts; its level comes later, without a press.
  const int32_t levelBefore = CurrentLevel();
  const bool unlockingBefore = IsUnlocking();
  if (_productModel && Balance && Register) Register->TryBuyAndSave(*_productModel, Balance->GetUpgradeCurrencies());
  _lastUpgradeWentThrough = CurrentLevel() > levelBefore || (!unlockingBefore && IsUnlocking());
  _onUpgrade.Notify(*this);
}

}  // namespace Upgrades
