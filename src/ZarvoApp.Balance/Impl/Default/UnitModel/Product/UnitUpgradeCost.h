// UnitUpgradeCost: a level price made of one series per currency. Update refills the figures
// for a level, one per series that has a value there, in series order.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCost.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyValues.h"

#include <memory>
#include <vector>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

class UnitUpgradeCost final : public UpgradeSystem::Api::Product::IUpgradeCost {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Product.UnitUpgradeCost")
  explicit UnitUpgradeCost(std::vector<std::shared_ptr<UpgradeCurrencyValues>> valueProviders)
      : _valueProviders(std::move(valueProviders)) {}

  const UpgradeSystem::Api::Product::UpgradeCurrencyList& Value() const override { return _values; }
  void Update(int32_t level) override;
  int CompareTo(const UpgradeSystem::Api::Product::UpgradeCurrencyList& balance) const override;

 private:
  std::vector<std::shared_ptr<UpgradeCurrencyValues>> _valueProviders;
  UpgradeSystem::Api::Product::UpgradeCurrencyList _values;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
