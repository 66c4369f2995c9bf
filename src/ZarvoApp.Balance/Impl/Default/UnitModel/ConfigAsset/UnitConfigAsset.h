// Unit configuration assets (JSON assets under resources/, "$type" naming the class):
//   UnitConfigAsset          one unit's configuration;
//   UnitConfigAssetOverride  a configuration that takes every field from the asset it references
//                            (by resource path) except those whose _override_ flag is set;
//   UnitConfigCollection     the game's units in order ("UnitConfigCollection").
// Loaded and cached by engine::Resources; read only after loading. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfig.h"
#include "engine/data/Asset.h"

#include <memory>
#include <vector>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::ConfigAsset {

class UnitConfigAsset : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigAsset")
  /// The configuration of the unit.
  virtual Config::UnitConfig Get() const { return _config; }

  Config::UnitConfig _config;
};

class UnitConfigAssetOverride final : public UnitConfigAsset {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigAssetOverride")
  /// Overrides may reference overrides; deeper chains than this are taken for a cycle.
  static constexpr int MAX_REFERENCE_DEPTH = 32;
  /// A new record on every call: the flagged fields from the own configuration, the others from
  /// the reference's Get(). Without a reference, the own configuration.
  Config::UnitConfig Get() const override;

  std::shared_ptr<UnitConfigAsset> _reference;
  bool _override_id = false;
  bool _override_initialLevel = false;
  bool _override_maxLevel = false;
  bool _override_name = false;
  bool _override_description = false;
  bool _override_image = false;
  bool _override_cost = false;
  bool _override_isDowngradable = false;
  bool _override_refund = false;
  bool _override_abilityStartValue = false;
  bool _override_abilityStep = false;
  bool _override_abilityMethod = false;
  bool _override_unitLocks = false;
};

class UnitConfigCollection final : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigCollection")
  const std::vector<std::shared_ptr<UnitConfigAsset>>& Get() const { return _collection; }

  std::vector<std::shared_ptr<UnitConfigAsset>> _collection;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::ConfigAsset
