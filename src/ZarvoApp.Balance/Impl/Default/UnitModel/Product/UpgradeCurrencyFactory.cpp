#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

using engine::Debug;

std::map<std::string, std::unique_ptr<IUpgradeCurrencyBuilder>>& UpgradeCurrencyFactory::Table() {
  static std::map<std::string, std::unique_ptr<IUpgradeCurrencyBuilder>> table;
  return table;
}

bool UpgradeCurrencyFactory::CanAssign(const std::string& key, bool forceOverwrite) {
  if (key.empty()) {
    Debug::LogError(std::string(kShortName) + ".Assign: currency key cannot be empty!");
    return false;
  }
  if (!forceOverwrite && Table().count(key)) {
    Debug::LogError(std::string(kShortName) + ".Assign: key \"" + key +
                    "\" already exists in the configuration! Assign will be skipped. Pass \"forceOverwrite\" as True "
                    "to overwrite the existing key.");
    return false;
  }
  return true;
}

void UpgradeCurrencyFactory::Store(const std::string& key, std::unique_ptr<IUpgradeCurrencyBuilder> builder,
                                   const std::string& className) {
  Table()[key] = std::move(builder);
  Debug::Log(std::string(kShortName) + ".Assign: currency " + className + " is assigned to key \"" + key + "\".");
}

std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency> UpgradeCurrencyFactory::Create(const std::string& key,
                                                                                               double amount) {
  auto it = Table().find(key);
  if (it == Table().end()) {
    Debug::LogError(std::string(kShortName) + ".Create: no currency assigned to key \"" + key + "\" found!");
    return nullptr;
  }
  return it->second->Create(amount);
}

bool UpgradeCurrencyFactory::IsRegistered(const std::string& key) { return Table().count(key) > 0; }

void UpgradeCurrencyFactory::Clear() { Table().clear(); }

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
