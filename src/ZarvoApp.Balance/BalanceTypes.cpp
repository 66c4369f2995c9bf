/*
 * Maps the balance module's enums, configuration records, assets and saved objects to named fields
 * in the engine's TypeRegistry, and gives SaveTypes the module name of the saved classes.
 * Configuration uses plain member pointers, while a currency uses a getter and a setter, so that
 * loading can also note that an amount was present. RegisterBalanceTypes has to run before the
 * start-up commands load the currencies.
 */
#include "ZarvoApp.Balance/BalanceTypes.h"

#include "ZarvoApp.Balance/Api/UpgradeSystem/Unlockable/LockStatuses.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/HardCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/SoftCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/ConfigAsset/UnitConfigAsset.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "ZarvoApp.DataSaving/Api/SaveTypes.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::Balance::Impl::Default::Currency {

// As a member of ACurrency the template can reach the private _amount and _hasSavedAmount of T.
// Its body is in this source file, so a new currency class needs its own call in
// RegisterBalanceTypes below.
template <class T>
void ACurrency::RegisterSavedType() {
  engine::TypeRegistry::Struct<T>()
      .template Property<double>(
          "_amount", [](const T& c) { return c._amount; },
          [](T& c, const double& v) {
            // Written straight to the field: a currency being loaded has no validator until
            // CurrencyBalance::Register installs one, so SetAmount would leave the amount
            // unchanged.
            c._amount = v;
            // Tells a saved 0 from a file without the key, since _amount is 0.0 in both cases.
            // When it stays false, InitializeCurrencyCommand uses its default instead, 100 for
            // HardCurrency.
            c._hasSavedAmount = true;
          })
      .template Property<std::string>(
          "Id", [](const T& c) { return c.Id(); }, [](T&, const std::string&) {});  // the class fixes the id
}

}  // namespace ZarvoApp::Balance::Impl::Default::Currency

namespace ZarvoApp::Balance {

void RegisterBalanceTypes() {
  using engine::TypeRegistry;
  using namespace Impl::Default::UnitModel;
  namespace Cfg = Impl::Default::UnitModel::Config;
  static bool done = false;  // tests and the game may both call it
  if (done) return;
  done = true;

  TypeRegistry::Enum<Common::ValueCalcMethod>({{"none", 0}, {"plus", 1}, {"minus", 2}, {"mul", 3}, {"pow", 4}});
  // These pairs repeat the enumerators of LockStatuses (InProgress is 2 in both). A status added
  // there needs its pair here and a higher upper bound in IsValid.
  TypeRegistry::Enum<UpgradeSystem::Api::Unlockable::LockStatuses>(
      {{"None", 0}, {"Locked", 1}, {"InProgress", 2}, {"Unlocked", 3}});

  // The string is the key in the data and the member pointer is where the value goes, so renaming
  // a member in C++ must leave its string matching the resource files.
  TypeRegistry::Struct<Cfg::UnitCostRawConfig>()
      .Field("type", &Cfg::UnitCostRawConfig::type)
      .Field("amount", &Cfg::UnitCostRawConfig::amount);
  TypeRegistry::Struct<Cfg::UnitCostSeriesConfig>()
      .Field("type", &Cfg::UnitCostSeriesConfig::type)
      .Field("startValue", &Cfg::UnitCostSeriesConfig::startValue)
      .Field("valueStep", &Cfg::UnitCostSeriesConfig::valueStep)
      .Field("valueMethod", &Cfg::UnitCostSeriesConfig::valueMethod)
      .Field("indexOffset", &Cfg::UnitCostSeriesConfig::indexOffset)
      .Field("startLevel", &Cfg::UnitCostSeriesConfig::startLevel)
      .Field("endLevel", &Cfg::UnitCostSeriesConfig::endLevel)
      .Field("rawValues", &Cfg::UnitCostSeriesConfig::rawValues);
  TypeRegistry::Struct<Cfg::UnitCostConfig>().Field("calculated", &Cfg::UnitCostConfig::calculated);
  TypeRegistry::Struct<Cfg::UnitLockConfig>()
      .Field("level", &Cfg::UnitLockConfig::level)
      .Field("unlockTime", &Cfg::UnitLockConfig::unlockTime)
      .Field("unlockCost", &Cfg::UnitLockConfig::unlockCost);
  TypeRegistry::Struct<Cfg::UnitConfig>()
      .Field("id", &Cfg::UnitConfig::id)
      .Field("initialLevel", &Cfg::UnitConfig::initialLevel)
      .Field("maxLevel", &Cfg::UnitConfig::maxLevel)
      .Field("name", &Cfg::UnitConfig::name)
      .Field("description", &Cfg::UnitConfig::description)
      .Field("image", &Cfg::UnitConfig::image)
      .Field("cost", &Cfg::UnitConfig::cost)
      .Field("isDowngradable", &Cfg::UnitConfig::isDowngradable)
      .Field("refund", &Cfg::UnitConfig::refund)
      .Field("abilityStartValue", &Cfg::UnitConfig::abilityStartValue)
      .Field("abilityStep", &Cfg::UnitConfig::abilityStep)
      .Field("abilityMethod", &Cfg::UnitConfig::abilityMethod)
      .Field("unitLocks", &Cfg::UnitConfig::unitLocks);

  using ConfigAsset::UnitConfigAsset;
  using ConfigAsset::UnitConfigAssetOverride;
  TypeRegistry::AssetType<UnitConfigAsset>().Field("_config", &UnitConfigAsset::_config);
  // Names UnitConfigAsset as its base instead of listing _config again. Beside _reference it has
  // one _override_ entry for each of the 13 fields registered for UnitConfig, so a field added
  // there needs a partner here.
  TypeRegistry::AssetType<UnitConfigAssetOverride>()
      .Base<UnitConfigAsset>()
      .Field("_reference", &UnitConfigAssetOverride::_reference)
      .Field("_override_id", &UnitConfigAssetOverride::_override_id)
      .Field("_override_initialLevel", &UnitConfigAssetOverride::_override_initialLevel)
      .Field("_override_maxLevel", &UnitConfigAssetOverride::_override_maxLevel)
      .Field("_override_name", &UnitConfigAssetOverride::_override_name)
      .Field("_override_description", &UnitConfigAssetOverride::_override_description)
      .Field("_override_image", &UnitConfigAssetOverride::_override_image)
      .Field("_override_cost", &UnitConfigAssetOverride::_override_cost)
      .Field("_override_isDowngradable", &UnitConfigAssetOverride::_override_isDowngradable)
      .Field("_override_refund", &UnitConfigAssetOverride::_override_refund)
      .Field("_override_abilityStartValue", &UnitConfigAssetOverride::_override_abilityStartValue)
      .Field("_override_abilityStep", &UnitConfigAssetOverride::_override_abilityStep)
      .Field("_override_abilityMethod", &UnitConfigAssetOverride::_override_abilityMethod)
      .Field("_override_unitLocks", &UnitConfigAssetOverride::_override_unitLocks);
  TypeRegistry::AssetType<ConfigAsset::UnitConfigCollection>()
      .Field("_collection", &ConfigAsset::UnitConfigCollection::_collection);

  using Impl::Default::Currency::ACurrency;
  using Impl::Default::Currency::HardCurrency;
  using Impl::Default::Currency::SoftCurrency;
  ACurrency::RegisterSavedType<SoftCurrency>();
  ACurrency::RegisterSavedType<HardCurrency>();
  UnitModel::UnitModel::RegisterSavedType();
  // The module of their "$type" names, should a file ever be written with type names.
  using ZarvoApp::DataSaving::Api::SaveTypes;
  const char* module = "ZarvoApp.Balance";
  // Pairs with the RegisterSavedType calls: those describe the fields, these give the module name,
  // and a new saved class takes a line in each group.
  SaveTypes::Register<SoftCurrency>(module);
  SaveTypes::Register<HardCurrency>(module);
  SaveTypes::Register<Impl::Default::UnitModel::UnitModel>(module);
}

}  // namespace ZarvoApp::Balance
