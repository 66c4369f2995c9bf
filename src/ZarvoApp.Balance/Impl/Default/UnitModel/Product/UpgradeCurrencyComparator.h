// UpgradeCurrencyComparator: compares a cost's figures (lhs) with the balance list (rhs).
// 1: some figure has no balance currency of its id or exceeds it; 0: none exceeds and at least
// one equals; -1: every figure is below its balance currency. So a cost is affordable exactly
// when the result is <= 0. Either list may be missing (null).
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrency.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

class UpgradeCurrencyComparator {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Product.UpgradeCurrencyComparator")
  static int Compare(const UpgradeSystem::Api::Product::UpgradeCurrencyList* lhs,
                     const UpgradeSystem::Api::Product::UpgradeCurrencyList* rhs);
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
