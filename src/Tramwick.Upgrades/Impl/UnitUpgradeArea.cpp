/*
 * Opens the upgrade window for a named group of mediators. A tap on the area's own clickable
 * object or on one of its mediators ends in OnClickHandler, which dispatches the area's name and
 * the whole group; which mediator was tapped is not passed on.
 */
#include "Tramwick.Upgrades/Api/UnitUpgradeArea.h"

#include "Tramwick.Upgrades/Api/ClickableObject.h"
#include "Tramwick.Upgrades/Api/UpgradableMediator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Upgrades {

void UnitUpgradeArea::Awake() {
  View::Awake();
  _clickableObject = GetComponent<ClickableObject>();
  if (_clickableObject) _clickableObject->OnClick.AddListener([this] { OnClickHandler(); });
  _mediatorObserver = ::ZarvoApp::Utils::MakeObserver<UpgradableMediator&>([this](UpgradableMediator&) { OnClickHandler(); });
  for (auto& m : _upgradables)
    if (m) m->OnClick().Add(_mediatorObserver);
}

void UnitUpgradeArea::OnDestroy() {
  // One observer serves all the mediators, so the same handle is removed from each list.
  for (auto& m : _upgradables)
    if (m) m->OnClick().Remove(_mediatorObserver);
  View::OnDestroy();
}

Tramwick::Upgrades::AreaUpgradeData UnitUpgradeArea::GetData() const {
  Tramwick::Upgrades::AreaUpgradeData data;
  data.Name = _name;
  data.Mediators = _upgradables;
  return data;
}

void UnitUpgradeArea::OnClickHandler() {
  if (!OpenWindowSignal) {
    engine::Debug::LogWarning(std::string(kShortName) + ".OnClickHandler: no upgrade window signal bound for " + gameObject()->name() + ".");
    return;
  }
  OpenWindowSignal->Dispatch(GetData());
}

}  // namespace Upgrades
