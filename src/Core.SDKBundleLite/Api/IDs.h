// The id tables: each vendor SDK adapter reads its keys through an InternalIDHolder, which finds
// them in the "ZvIDHolder" configuration asset (keys, bundle ids and the store id live there,
// never in code). The tables hold strings, so ids are read as std::string (another type does not
// compile). A category or key that no table defines is a programming error: ENGINE_ASSERT stops the
// game with how to fix the call (a build without the checks reads it as absent). A value left
// empty in the asset reads as absent. Main thread only.
#pragma once

#include "engine/core/Assert.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/data/Asset.h"

#include <map>
#include <memory>
#include <concepts>
#include <optional>
#include <string>

namespace ZarvoSDK {

struct BundleIDs {
  ENGINE_CLASS_NAME("ZarvoSDK.BundleIDs")
  std::string iOS;
  std::string Android;
  std::string AppleID;
};
struct TenjinIds {
  ENGINE_CLASS_NAME("ZarvoSDK.TenjinIds")
  std::string APIKey;
};
struct AppLovinIDs {
  ENGINE_CLASS_NAME("ZarvoSDK.AppLovinIDs")
  std::string SDKKey;
};

/// The configuration asset at resource path "ZvIDHolder".
class ZvIDHolder : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.ZvIDHolder")
  static constexpr const char* RESOURCE_PATH = "ZvIDHolder";
  BundleIDs bundleIds;
  TenjinIds tenjinIds;
  AppLovinIDs appLovinIDs;
};

/// One SDK's ids, built from the asset: key to value (absent when the asset leaves it empty).
class ModuleIDHolder {
 public:
  explicit ModuleIDHolder(std::string moduleIdentifier, std::shared_ptr<ZvIDHolder> asset)
      : moduleIdentifier(std::move(moduleIdentifier)), asset(std::move(asset)) {}
  virtual ~ModuleIDHolder() = default;

  template <class T>
    requires std::same_as<T, std::string>
  std::optional<T> GetId(const std::string& identifier) const {
    auto it = _ids.find(identifier);
    ENGINE_ASSERT(it != _ids.end(), "ask only for a key that the table's constructor puts (Core.SDKBundleLite/Impl/IDs.cpp)");
    if (it == _ids.end()) return std::nullopt;
    return it->second;
  }
  virtual std::string GetModuleIdentifier() const { return moduleIdentifier; }

  std::string moduleIdentifier;
  std::shared_ptr<ZvIDHolder> asset;

 protected:
  void Put(const std::string& key, const std::string& value) {
    _ids[key] = value.empty() ? std::nullopt : std::optional<std::string>(value);
  }
  std::map<std::string, std::optional<std::string>> _ids;
};

class GeneralIDHolder : public ModuleIDHolder {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.GeneralIDHolder")
  explicit GeneralIDHolder(std::shared_ptr<ZvIDHolder> a);
};
class TenjinIDHolder : public ModuleIDHolder {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.TenjinIDHolder")
  explicit TenjinIDHolder(std::shared_ptr<ZvIDHolder> a);
};
class AppLovinIDHolder : public ModuleIDHolder {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AppLovinIDHolder")
  explicit AppLovinIDHolder(std::shared_ptr<ZvIDHolder> a);
};

/// The id source component the template's core points to.
class InternalIDHolder : public engine::Component {
 public:
  /// The value under `id` in the table named `category` as a T; absent when the value is.
  template <class T>
    requires std::same_as<T, std::string>
  std::optional<T> GetID(const std::string& category, const std::string& id) const {
    const ModuleIDHolder* table = Table(category);
    if (!table) return std::nullopt;
    return table->GetId<T>(id);
  }

 protected:
  /// The table registered under `category`, or null when it is present but absent (and, in a
  /// build without the checks, when the category was never registered).
  virtual const ModuleIDHolder* Table(const std::string& category) const = 0;
};

class IDHolderManager : public InternalIDHolder {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.IDHolderManager")
  std::shared_ptr<ZvIDHolder> asset;
  std::map<std::string, std::unique_ptr<ModuleIDHolder>> moduleIds;

  /// Loads the asset and builds the tables (also called by Awake).
  void BuildTables();
  void Awake() override { BuildTables(); }

 protected:
  const ModuleIDHolder* Table(const std::string& category) const override;
};

}  // namespace ZarvoSDK
