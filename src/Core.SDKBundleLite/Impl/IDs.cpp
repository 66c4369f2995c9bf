/*
 * Builds the key tables that the SDK modules read, one per registered ModuleIDHolder type, all
 * filled from one ZvIDHolder asset. BuildTables loads the asset, has SDKTypeRegistry create each
 * table and files it under its own module identifier; Table then looks tables up by that
 * identifier. Without the asset the tables still exist and hold their usual keys, with empty text
 * as values.
 */
#include "Core.SDKBundleLite/Api/IDs.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/SDKTypeRegistry.h"
#include "engine/data/Resources.h"

namespace ZarvoSDK {

// The base constructor takes over the argument, so the body reads `asset` and not the moved-from
// `a`.
GeneralIDHolder::GeneralIDHolder(std::shared_ptr<ZvIDHolder> a) : ModuleIDHolder("GeneralBundleID", std::move(a)) {
  Put("Android Bundle ID", asset ? asset->bundleIds.Android : "");
  Put("iOS Bundle ID", asset ? asset->bundleIds.iOS : "");
  Put("AppStore App ID", asset ? asset->bundleIds.AppleID : "");
}

TenjinIDHolder::TenjinIDHolder(std::shared_ptr<ZvIDHolder> a) : ModuleIDHolder("TenjinSDK", std::move(a)) {
  Put("API Key", asset ? asset->tenjinIds.APIKey : "");
}

AppLovinIDHolder::AppLovinIDHolder(std::shared_ptr<ZvIDHolder> a) : ModuleIDHolder("AppLovin IDs", std::move(a)) {
  Put("SDK Key", asset ? asset->appLovinIDs.SDKKey : "");
}

void IDHolderManager::BuildTables() {
  moduleIds.clear();
  asset = engine::Resources::Load<ZvIDHolder>(ZvIDHolder::RESOURCE_PATH);
  if (!asset) ZvLog::Log(std::string(kShortName) + ".BuildTables: no \"ZvIDHolder\" asset; every SDK key reads as absent", ZvLogLevel::ERROR);
  for (auto& impl : SDKTypeRegistry::Implementations<ModuleIDHolder, std::shared_ptr<ZvIDHolder>>()) {
    std::unique_ptr<ModuleIDHolder> table = impl.create(asset);
    std::string key = table->GetModuleIdentifier();
    // Two tables with the same identifier don't coexist: the one registered later replaces the
    // earlier.
    moduleIds[key] = std::move(table);
  }
}

const ModuleIDHolder* IDHolderManager::Table(const std::string& category) const {
  auto it = moduleIds.find(category);
  ENGINE_ASSERT(it != moduleIds.end(),
                "ask for the moduleIdentifier of a registered ModuleIDHolder (\"GeneralBundleID\", \"TenjinSDK\", "
                "\"AppLovin IDs\"), or register the new table type with SDKTypeRegistry");
  // The map keeps ownership; the pointer dies when BuildTables runs again.
  return it == moduleIds.end() ? nullptr : it->second.get();
}

}  // namespace ZarvoSDK
