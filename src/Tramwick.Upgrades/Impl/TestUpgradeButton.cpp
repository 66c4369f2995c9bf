#include "Tramwick.Upgrades/Api/TestUpgradeButton.h"

#include "ZarvoApp.Balance/Api/UpgradeSystem/Display/IUnitDisplayData.h"
#include <cmath>
#include "engine/data/Resources.h"

namespace Upgrades {

using ZarvoApp::Balance::UpgradeSystem::Api::Product::IUnitProduct;
using ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCost;

// Figures of 1250.4, 0 and 3 give "1250" and "3" on two lines; with no figure above 0 the text is
// FREE.
std::string TestUpgradeButton::CostText(const std::shared_ptr<IUpgradeCost>& cost) {
  if (!cost || cost->Value().empty()) return "FREE";
  std::string text;
  double sum = 0.0;
  for (const auto& figure : cost->Value()) {
    // The negated test also skips NaN, which a plain "<= 0" check would let through to llround.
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
  _unit = Register->FindUnitModel(_id);
  _product = dynamic_cast<IUnitProduct*>(_unit.get());
  if (!_product) return;
  _costObserver = ::ZarvoApp::Utils::MakeObserver<IUnitProduct&, std::shared_ptr<IUpgradeCost>>(
      [this](IUnitProduct&, std::shared_ptr<IUpgradeCost> cost) {
        if (_priceText) _priceText->set_text(CostText(cost));
      });
  _product->OnCostChange().Add(_costObserver);
  if (_priceText) _priceText->set_text(CostText(_product->Cost()));
  if (auto* display = dynamic_cast<ZarvoApp::Balance::UpgradeSystem::Api::Display::IUnitDisplayData*>(_unit.get()); display && _icon)
    _icon->sprite = engine::Resources::Load<engine::Sprite>(display->ImageSource());
}

void TestUpgradeButton::OnDestroy() {
  // The observer's lambda captures this, so it must leave the list before the button goes.
  if (_product && _costObserver) _product->OnCostChange().Remove(_costObserver);
  ExtendedView::OnDestroy();
}

void TestUpgradeButton::ClickHandler() {
  if (_product && Balance && Register) Register->TryBuyAndSave(*_product, Balance->GetUpgradeCurrencies());
}

}  // namespace Upgrades
