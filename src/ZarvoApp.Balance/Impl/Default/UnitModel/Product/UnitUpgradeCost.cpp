/*
 * Builds the price of one level from its per-currency series and compares that price with a
 * balance; CompareTo reads what the last Update left behind, so Update must run first for the
 * level in question.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UnitUpgradeCost.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyComparator.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

void UnitUpgradeCost::Update(int32_t level) {
  _values.clear();
  for (size_t i = 0; i < _valueProviders.size(); ++i) {
    auto& provider = _valueProviders[i];
    if (!provider) {
      engine::Debug::LogError(engine::Str::Format(
          "{0}.{1}: currency value provider at index {2} is null, skipping cost update...", kShortName, "Update", i));
      continue;
    }
    provider->Update(level);
    // A series has no figure outside its range; dropping that null keeps the list to real prices.
    if (provider->Value()) _values.push_back(provider->Value());
  }
}

int UnitUpgradeCost::CompareTo(const UpgradeSystem::Api::Product::UpgradeCurrencyList& balance) const {
  return UpgradeCurrencyComparator::Compare(&_values, &balance);
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
