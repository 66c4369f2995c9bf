// IUpgradeCost: a price made of one or more currency figures, compared with a balance list
// through UpgradeCurrencyComparator (1: the cost exceeds the balance, 0 or -1: affordable).
#pragma once

#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrency.h"

#include <cstdint>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Product {

class IUpgradeCost {
 public:
  virtual ~IUpgradeCost() = default;
  /// The figures at the level of the last Update (entries may be absent).
  virtual const UpgradeCurrencyList& Value() const = 0;
  virtual void Update(int32_t level) = 0;
  virtual int CompareTo(const UpgradeCurrencyList& balance) const = 0;
  bool IsGreaterThan(const UpgradeCurrencyList& b) const { return CompareTo(b) == 1; }
  bool IsLessThan(const UpgradeCurrencyList& b) const { return CompareTo(b) == -1; }
  bool IsEqualsTo(const UpgradeCurrencyList& b) const { return CompareTo(b) == 0; }
  bool IsGreaterOrEquals(const UpgradeCurrencyList& b) const { return CompareTo(b) >= 0; }
  bool IsLessOrEquals(const UpgradeCurrencyList& b) const { return CompareTo(b) <= 0; }
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Product
