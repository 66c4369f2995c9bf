/*
 * Folds per-currency comparisons into one result. When both lists hold entries, the first figure
 * that the balance lacks or cannot cover ends the scan with 1; otherwise the highest result seen
 * is returned.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyComparator.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <algorithm>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

int UpgradeCurrencyComparator::Compare(const UpgradeSystem::Api::Product::UpgradeCurrencyList* lhs,
                                       const UpgradeSystem::Api::Product::UpgradeCurrencyList* rhs) {
  const bool rhsEmpty = !rhs || rhs->empty();
  if (!lhs) return rhsEmpty ? 0 : -1;
  if (lhs->empty()) return rhsEmpty ? 0 : -1;
  if (rhsEmpty) return 0;
  // Starts at the lowest outcome, so a list with nothing but null entries stays at -1.
  int result = -1;
  for (size_t i = 0; i < lhs->size(); ++i) {
    const auto& entry = (*lhs)[i];
    if (!entry) {
      engine::Debug::LogWarning(engine::Str::Format(
          "{0}.{1}: left-hand argument has null currency at index {2}. This entry will not affect the comparison "
          "result, continue...",
          kShortName, "Compare", i));
      continue;
    }
    const std::string id = entry->Id();
    auto match = std::find_if(rhs->begin(), rhs->end(), [&](const auto& c) { return c && c->Id() == id; });
    if (match == rhs->end()) return 1;
    int cmp = entry->CompareTo(match->get());
    if (cmp > 0) return 1;
    // Figures of 5 and 10 against balances of 8 and 10 give -1 and 0, so 0 is kept.
    result = std::max(result, cmp);
  }
  return result;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
