// UnitUpgradeArea: a titled group of upgradable objects. A tap on the area (its own
// ClickableObject) or on any of its objects asks for the upgrade window with the area's title and
// its mediators in display order. Main thread only; a view under GameRoot.
#pragma once

#include "Tramwick.Upgrades/Api/AreaUpgradeData.h"
#include "Tramwick.Upgrades/Api/UpgradeSignals.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/inject/Inject.h"
#include "engine/inject/View.h"

#include <string>
#include <string_view>
#include <vector>

namespace Upgrades {

class ClickableObject;
class UpgradableMediator;

class UnitUpgradeArea : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Upgrades.UnitUpgradeArea")

  std::string _name;                                         ///< editable: the area's title
  std::vector<engine::Ref<UpgradableMediator>> _upgradables;  ///< editable, in display order

  engine::inject::Inject<Tramwick::UI::OpenUpgradeWindowSignal> OpenWindowSignal{this, engine::inject::Optional};

  void Awake() override;
  void OnDestroy() override;
  /// The record a tap sends.
  Tramwick::Upgrades::AreaUpgradeData GetData() const;
  /// What a tap does: dispatches the record.
  void OnClickHandler();

 private:
  engine::Ref<ClickableObject> _clickableObject;
  ::ZarvoApp::Utils::Observer<UpgradableMediator&> _mediatorObserver;
};

}  // namespace Upgrades
