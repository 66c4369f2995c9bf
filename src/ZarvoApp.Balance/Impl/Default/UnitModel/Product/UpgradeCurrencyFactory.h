// UpgradeCurrencyFactory: the table from a currency key ("soft", "hard") to the currency class
// whose objects stand for cost figures of that key. The game context's start commands fill it
// before any unit is loaded and the context empties it when it goes (ForgetUpgradeCurrencies,
// Binding/CurrencyCommands.h), so a game started again in the same program assigns afresh.
// Figures are made with ForceSetAmount, so they never validate, notify or save. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/TypeNames.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrency.h"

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
  static void Assign(const std::string& key, bool forceOverwrite) {
    if (!CanAssign(key, forceOverwrite)) return;
    Store(key, std::make_unique<UpgradeCurrencyBuilder<T>>(), engine::ShortTypeName(typeid(T)));
  }
  /// A new figure of the key's class, or none (with an error line) for an unassigned key.
  static std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency> Create(const std::string& key, double amount);
  static bool IsRegistered(const std::string& key);
  /// Empties the table: the game context's end, or a test that fills the table itself.
  static void Clear();

 private:
  static bool CanAssign(const std::string& key, bool forceOverwrite);
  static void Store(const std::string& key, std::unique_ptr<IUpgradeCurrencyBuilder> builder, const std::string& className);
  static std::map<std::string, std::unique_ptr<IUpgradeCurrencyBuilder>>& Table();
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
