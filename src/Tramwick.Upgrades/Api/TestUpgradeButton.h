// TestUpgradeButton: a developer button that buys the next level of one unit directly, showing
// its cost (the figures above 0, whole numbers, one a line; "FREE" when nothing is to pay) and
// the unit's picture. Main thread only; a view in a canvas under GameRoot.
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCost.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUnitProduct.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitModelLookup.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "engine/core/ClassName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>

namespace Upgrades {

class TestUpgradeButton : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Upgrades.TestUpgradeButton")

  std::string _id;                       ///< editable: unit id
  engine::Ref<engine::Text> _priceText;  ///< editable
  engine::Ref<engine::Button> _button;   ///< editable
  engine::Ref<engine::Image> _icon;      ///< editable

  engine::inject::Inject<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance> Balance{this};
  engine::inject::Inject<ZarvoApp::Balance::UpgradeSystem::Api::Register::IUnitModelLookup> Register{this};

  void ExtendedStart() override;
  void OnDestroy() override;
  void ClickHandler();

  /// The text a cost is shown as.
  static std::string CostText(const std::shared_ptr<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCost>& cost);

 private:
  std::shared_ptr<ZarvoApp::Balance::UpgradeSystem::Api::IUnitModel> _unit;
  ZarvoApp::Balance::UpgradeSystem::Api::Product::IUnitProduct* _product = nullptr;
  ::ZarvoApp::Utils::Observer<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUnitProduct&,
                              std::shared_ptr<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCost>>
      _costObserver;
};

}  // namespace Upgrades
