/*
 * Builds one-line texts for cost lists and locks; the lock text embeds its cost list through the
 * other overload.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfig.h"

#include "engine/core/Format.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config {

std::string ToString(const std::vector<UnitCostRawConfig>& costs) {
  std::string s = "[";
  for (size_t i = 0; i < costs.size(); ++i) {
    // The separator precedes each entry but the first, so an empty list gives "[]".
    if (i) s += ", ";
    s += costs[i].type + " " + engine::Str::ToString(costs[i].amount);
  }
  return s + "]";
}

std::string ToString(const UnitLockConfig& lock) {
  return engine::Str::Format("(level: {0}, unlockTime: {1}, unlockCost: {2})", lock.level, lock.unlockTime,
                             ToString(lock.unlockCost));
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config
