// IUpgradeCurrency: a currency as the unit model sees it: a balance entry it compares costs
// with and pays from, or one figure of a cost (made by UpgradeCurrencyFactory, never validated).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Product {

class IUpgradeCurrency {
 public:
  virtual ~IUpgradeCurrency() = default;
  virtual std::string Id() const = 0;
  virtual double Amount() const = 0;
  /// Validated write (registered currencies); see ICurrencyValidation.
  virtual void SetAmount(double value) = 0;
  /// Sets the amount directly: no validation, no notification, no save.
  virtual void ForceSetAmount(double value) = 0;
  /// 0 for the same object, 1 for none, else the comparison of the amounts (-1, 0, 1).
  virtual int CompareTo(const IUpgradeCurrency* other) const = 0;
};

/// A cost's figures or the balance list.
using UpgradeCurrencyList = std::vector<std::shared_ptr<IUpgradeCurrency>>;

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Product
