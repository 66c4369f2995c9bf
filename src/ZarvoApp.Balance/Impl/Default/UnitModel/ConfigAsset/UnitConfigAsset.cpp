/*
 * Resolves an override asset into a complete configuration, taking each field from its own record
 * when that field's flag is set and from the referenced asset otherwise. References can form a
 * chain, so Get recurses along it and merges on the way back, and the override nearest to the
 * caller wins.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/ConfigAsset/UnitConfigAsset.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::ConfigAsset {

namespace {
// One counter serves all override assets, because a chain passes through different objects.
int& Depth() {
  static int depth = 0;
  return depth;
}
}  // namespace

Config::UnitConfig UnitConfigAssetOverride::Get() const {
  // Without a reference the own record is returned whole, whatever the flags say.
  if (!_reference) return _config;
  // A reference cycle (an override that ends up referencing itself) would recurse forever.
  if (Depth() >= MAX_REFERENCE_DEPTH) {
    engine::Debug::LogError(std::string(kShortName) + ".Get: reference chain of \"" + resourcePath() +
                            "\" is too deep or cyclic, using its own configuration.");
    return _config;
  }
  ++Depth();
  Config::UnitConfig r = _reference->Get();
  --Depth();
  const Config::UnitConfig& o = _config;
  Config::UnitConfig m;
  m.id = _override_id ? o.id : r.id;
  m.initialLevel = _override_initialLevel ? o.initialLevel : r.initialLevel;
  m.maxLevel = _override_maxLevel ? o.maxLevel : r.maxLevel;
  m.name = _override_name ? o.name : r.name;
  m.description = _override_description ? o.description : r.description;
  m.image = _override_image ? o.image : r.image;
  // Lists are replaced as a whole, not merged entry by entry; an overriding empty cost removes the
  // referenced price.
  m.cost = _override_cost ? o.cost : r.cost;
  m.isDowngradable = _override_isDowngradable ? o.isDowngradable : r.isDowngradable;
  m.refund = _override_refund ? o.refund : r.refund;
  m.abilityStartValue = _override_abilityStartValue ? o.abilityStartValue : r.abilityStartValue;
  m.abilityStep = _override_abilityStep ? o.abilityStep : r.abilityStep;
  m.abilityMethod = _override_abilityMethod ? o.abilityMethod : r.abilityMethod;
  m.unitLocks = _override_unitLocks ? o.unitLocks : r.unitLocks;
  return m;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::ConfigAsset
