// The configuration records of a unit, edited as data inside the unit configuration assets
// (resources/Balance/*.json). Nested records and lists are never missing; they may be empty.
#pragma once

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/ValueCalcMethod.h"
#include "engine/core/ClassName.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config {

/// One currency figure: a currency key ("soft", "hard") and an amount.
struct UnitCostRawConfig {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Config.UnitCostRawConfig")
  std::string type;
  double amount = 0.0;
};

/// One currency's share of a price, as a series over the level.
struct UnitCostSeriesConfig {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Config.UnitCostSeriesConfig")
  std::string type;       ///< currency key
  double startValue = 0.0;
  double valueStep = 0.0;
  Common::ValueCalcMethod valueMethod = Common::ValueCalcMethod::plus;
  int32_t indexOffset = 0;  ///< subtracted from the level to get the series index
  int32_t startLevel = 0;   ///< lowest series index with a value
  int32_t endLevel = -1;    ///< highest series index with a value; -1: no upper end
  std::vector<UnitCostRawConfig> rawValues;  ///< explicit figures by series index; win over the formula
};

/// A price by level; an empty list means the unit has no price at all.
struct UnitCostConfig {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Config.UnitCostConfig")
  std::vector<UnitCostSeriesConfig> calculated;
};

/// A timed lock at one level: starting the step to the next level takes unlockTime seconds.
struct UnitLockConfig {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Config.UnitLockConfig")
  int32_t level = 0;
  double unlockTime = 0.0;                   ///< [Units: s]
  std::vector<UnitCostRawConfig> unlockCost;  ///< fixed price of starting the unlock; empty: the level cost
};

struct UnitConfig {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Config.UnitConfig")
  std::string id;  ///< key in the register and part of the save path
  int32_t initialLevel = 0;
  int32_t maxLevel = 0;
  std::string name;
  std::string description;  ///< format: {0} the level, {1} the ability
  std::string image;        ///< resource path of the picture
  UnitCostConfig cost;
  bool isDowngradable = false;
  UnitCostConfig refund;
  double abilityStartValue = 0.0;
  double abilityStep = 0.0;
  Common::ValueCalcMethod abilityMethod = Common::ValueCalcMethod::none;
  std::vector<UnitLockConfig> unitLocks;
};

/// "[soft 500, hard 2]".
std::string ToString(const std::vector<UnitCostRawConfig>& costs);
/// "(level: 3, unlockTime: 60, unlockCost: [soft 500])".
std::string ToString(const UnitLockConfig& lock);

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config
