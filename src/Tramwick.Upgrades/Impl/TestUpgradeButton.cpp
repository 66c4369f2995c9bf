#include "Tramwick.Upgrades/Api/TestUpgradeButton.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include <cmath>
#include "engine/data/Resources.h"

namespace Upgrades {

using ZarvoApp::Balance::UpgradeSystem::Api::Product::IUnitProduct;
using ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCost;

std::string TestUpgradeButton::CostText(const std::shared_ptr<IUpgradeCost>& cost) {
  if (!cost || cost->Value().empty()) return "FREE";
  std::string text;
  double sum = 0.0;
  for (const auto& figure : cost->Value()) {
    if (!figure || !(figure->Amount() > 0.0)) continue;
    sum += figure->Amount();
    if (!text.empty()) text += "\n";
    text += std::to_string(std::llround(figure->Amount()));  // "{0:0}": no decimals, halves away from 0
  }
  return text.empty() || !(sum > 0.0) ? "FREE" : text;
}

void TestUpgradeButton::ExtendedStart() {
  if (_button) _button->onClick.AddListener([this] { ClickHandler(); });
  if (!Register) return;
  _unit = Register->GetUnitById(_id);
  if (!_unit) return;
  _costObserver = ::ZarvoApp::Utils::MakeObserver<IUnitProduct&, std::shared_ptr<IUpgradeCost>>(
      [this](IUnitProduct&, std::shared_ptr<IUpgradeCost> cost) {
        if (_priceText) _priceText->set_text(CostText(cost));
      });
  _unit->OnCostChange().Add(_costObserver);
  if (_priceText) _priceText->set_text(CostText(_unit->Cost()));
  if (_icon) _icon->sprite = engine::Resources::Load<engine::Sprite>(_unit->ImageSource());
}

void TestUpgradeButton::OnDestroy() {
  if (_unit && _costObserver) _unit->OnCostChange().Remove(_costObserver);
  ExtendedView::OnDestroy();
}

void TestUpgradeButton::ClickHandler() {
  if (_unit && Balance) _unit->TryBuy(Balance->GetUpgradeCurrencies());
}

}  // namespace Upgrades
