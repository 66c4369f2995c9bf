/*
 * Keeps one builder per currency key and makes cost figures through it. Assign in the header asks
 * CanAssign first and reaches Store only on true, so a refused key leaves the table untouched.
 * Create finds the builder and passes it the amount; CreatorOf wraps that call for the price
 * series, which see only a function.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

using engine::Debug;

bool UpgradeCurrencyFactory::CanAssign(const std::string& key, bool forceOverwrite) const {
  if (key.empty()) {
    Debug::LogError(std::string(kShortName) + ".Assign: currency key cannot be empty!");
    return false;
  }
  // With forceOverwrite a taken key passes without a message, and Store then replaces its builder.
  if (!forceOverwrite && _table.count(key)) {
    Debug::LogError(std::string(kShortName) + ".Assign: key \"" + key +
                    "\" already exists in the configuration! Assign will be skipped. Pass \"forceOverwrite\" as True "
                    "to overwrite the existing key.");
    return false;
  }
  return true;
}

void UpgradeCurrencyFactory::Store(const std::string& key, std::unique_ptr<IUpgradeCurrencyBuilder> builder,
                                   const std::string& className) {
  // A replaced builder is destroyed here; figures it made earlier are objects of their own and
  // stay valid.
  _table[key] = std::move(builder);
  Debug::Log(std::string(kShortName) + ".Assign: currency " + className + " is assigned to key \"" + key + "\".");
}

std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency> UpgradeCurrencyFactory::Create(const std::string& key,
                                                                                               double amount) const {
  auto it = _table.find(key);
  if (it == _table.end()) {
    Debug::LogError(std::string(kShortName) + ".Create: no currency assigned to key \"" + key + "\" found!");
    return nullptr;
  }
  return it->second->Create(amount);
}

bool UpgradeCurrencyFactory::IsRegistered(const std::string& key) const { return _table.count(key) > 0; }

CurrencyCreator CreatorOf(std::shared_ptr<const UpgradeCurrencyFactory> factory) {
  // A null factory gives an empty function, which UpgradeCurrencyValues::Calculate tests for
  // before calling.
  if (!factory) return nullptr;
  return [factory = std::move(factory)](const std::string& key, double amount) { return factory->Create(key, amount); };
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
