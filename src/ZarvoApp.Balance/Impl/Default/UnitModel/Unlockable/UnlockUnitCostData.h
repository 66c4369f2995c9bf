// UnlockUnitCostData: the fixed price of starting an unlock. It does not change with the level:
// Update keeps it (the unit model only updates its level cost and refund).
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCost.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable {

class UnlockUnitCostData final : public UpgradeSystem::Api::Product::IUpgradeCost {
 public:
  explicit UnlockUnitCostData(UpgradeSystem::Api::Product::UpgradeCurrencyList value) : _value(std::move(value)) {}
  const UpgradeSystem::Api::Product::UpgradeCurrencyList& Value() const override { return _value; }
  /// The price stays as it is: it does not depend on the level.
  void Update(int32_t level) override;
  int CompareTo(const UpgradeSystem::Api::Product::UpgradeCurrencyList& balance) const override;

 private:
  UpgradeSystem::Api::Product::UpgradeCurrencyList _value;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Unlockable
