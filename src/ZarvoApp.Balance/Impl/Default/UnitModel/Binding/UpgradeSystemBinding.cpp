/*
 * Turns the unit configuration collection into registered units, and binds the register and
 * currency factory which that loading uses. Each asset goes through Checked, then a duplicate id
 * test, then UnitModelFactory, and the result is handed to the injected register. A missing or
 * duplicate entry is logged and skipped so that the others still load, while a missing collection
 * ends the command with nothing registered.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Binding/UpgradeSystemBinding.h"

#include "engine/core/TypeNames.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/ConfigAsset/UnitConfigAsset.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModelFactory.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/data/Resources.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfigCheck.h"

#include <map>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Binding {

void LoadUnitModelsAssetCommand::Execute() {
  // typeid sees the dynamic type, so a derived command logs under its own class name.
  const std::string name = engine::ShortTypeName(typeid(*this));
  auto collection = engine::Resources::Load<ConfigAsset::UnitConfigCollection>(_assetPath);
  if (!collection) {
    engine::Debug::LogError(name + ": couldn't load UnitConfigCollection asset from Resources folder at path \"" +
                            _assetPath + "\". Make sure you have this asset created.");
    return;
  }
  const auto& assets = collection->Get();
  std::map<std::string, std::string> fileById;  // two units of one id would share one save file
  for (size_t i = 0; i < assets.size(); ++i) {
    if (!assets[i]) {
      engine::Debug::LogError(engine::Str::Format("{0}: unit config asset at index {1} is missing, skipped.", name, i));
      continue;
    }
    // An asset without a resource path is named by its position, such as
    // "UnitConfigCollection[2]", so messages can still point at the entry.
    const std::string file = assets[i]->resourcePath().empty() ? _assetPath + "[" + std::to_string(i) + "]"
                                                               : assets[i]->resourcePath();
    const Config::UnitConfig config = Config::Checked(assets[i]->Get(), file);
    // emplace leaves an existing entry untouched: the first unit in collection order keeps the id,
    // and it->second still names its file for the message.
    if (auto [it, added] = fileById.emplace(config.id, file); !added) {
      engine::Debug::LogError(file + ": field 'id': \"" + config.id + "\" is already the id of " + it->second +
                              " (each unit needs its own id and save file); this unit is left out");
      continue;
    }
    Register->RegisterUnit(UnitModelFactory::Get(config, SaveService.get(), Currencies.ptr()));
  }
  engine::Debug::Log(engine::Str::Format("{0}: {1} unit models loaded.", name, assets.size()));
}

UpgradeSystemBinder& UpgradeSystemBinder::BindInjections(engine::inject::IInjectionBinder& binder) {
  binder.Bind<std::string>().ToValue(std::make_shared<std::string>(_configCollectionPath)).ToName(CONFIG_PATH_NAME);
  // The three interfaces share one register, so lookups and unlock listeners see the units
  // registered through IGameUnitRegister.
  binder.Bind<Register::IGameUnitRegister, UpgradeSystem::Api::Register::IUnitModelLookup,
              UpgradeSystem::Api::Register::IUnitUnlockEvents>()
      .To<Register::GameUnitRegister>()
      .ToSingleton();
  binder.Bind<Product::UpgradeCurrencyFactory>().ToSingleton();
  return *this;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Binding
