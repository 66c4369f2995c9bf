// The unit register's bindings and the loading of the units at game start:
//   UpgradeSystemBinder            binds IGameUnitRegister to one GameUnitRegister (game context),
//                                  the context's one UpgradeCurrencyFactory, and the collection's
//                                  path as a string named "UnitConfigAsset";
//   LoadUnitModelsAssetCommand     makes and registers every unit of a configuration collection;
//   LoadDefaultUnitModelsCommand   the same for "UnitConfigCollection", run in the game context's
//                                  start sequence after the currency commands.
#pragma once

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/GameUnitRegister.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/inject/Command.h"
#include "engine/inject/InjectionBinder.h"

#include <string>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Binding {

class LoadUnitModelsAssetCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Register::IGameUnitRegister> Register{this};
  engine::inject::Inject<DataSaving::Api::ISaveService> SaveService{this};
  engine::inject::Inject<Product::UpgradeCurrencyFactory> Currencies{this};

  explicit LoadUnitModelsAssetCommand(std::string assetPath) : _assetPath(std::move(assetPath)) {}
  void Execute() override;

 private:
  std::string _assetPath;
};

class LoadDefaultUnitModelsCommand final : public LoadUnitModelsAssetCommand {
 public:
  static constexpr const char* ASSET_PATH = "UnitConfigCollection";
  LoadDefaultUnitModelsCommand() : LoadUnitModelsAssetCommand(ASSET_PATH) {}
};

class UpgradeSystemBinder {
 public:
  static constexpr const char* CONFIG_PATH_NAME = "UnitConfigAsset";
  explicit UpgradeSystemBinder(std::string configCollectionPath) : _configCollectionPath(std::move(configCollectionPath)) {}
  UpgradeSystemBinder& BindInjections(engine::inject::IInjectionBinder& binder);

 private:
  std::string _configCollectionPath;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Binding
