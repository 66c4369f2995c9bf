// UpgradeCurrencyFactory: the table from a currency key ("soft", "hard") to the currency class
// whose objects stand for cost figures of that key. The game context owns one (UpgradeSystemBinder
// binds it) and injects it: its start commands fill it before any unit is loaded, and the units
// it loads make their prices with it (CreatorOf). It goes with the context and the last unit
// holding it, so a game started again in the same program assigns afresh. Figures are made with
// ForceSetAmount, so they never validate, notify or save. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/TypeNames.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyValues.h"

#include <map>
#include <memory>
#include <string>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

class IUpgradeCurrencyBuilder {
 public:
  virtual ~IUpgradeCurrencyBuilder() = default;
  virtual std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency> Create(double amount) = 0;
};

template <class T>
class UpgradeCurrencyBuilder final : public IUpgradeCurrencyBuilder {
 public:
  std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency> Create(double amount) override {
    auto c = std::make_shared<T>();
    c->ForceSetAmount(amount);
    return c;
  }
};

class UpgradeCurrencyFactory {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Product.UpgradeCurrencyFactory")

  template <class T>
  void Assign(const std::string& key, bool forceOverwrite) {
    if (!CanAssign(key, forceOverwrite)) return;
    Store(key, std::make_unique<UpgradeCurrencyBuilder<T>>(), engine::ShortTypeName(typeid(T)));
  }
  /// A new figure of the key's class, or none (with an error line) for an unassigned key.
  std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency> Create(const std::string& key, double amount) const;
  bool IsRegistered(const std::string& key) const;

 private:
  bool CanAssign(const std::string& key, bool forceOverwrite) const;
  void Store(const std::string& key, std::unique_ptr<IUpgradeCurrencyBuilder> builder, const std::string& className);
  std::map<std::string, std::unique_ptr<IUpgradeCurrencyBuilder>> _table;
};

/// Makes figures with `factory`, which it keeps alive as long as a price holds it.
CurrencyCreator CreatorOf(std::shared_ptr<const UpgradeCurrencyFactory> factory);

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
