// The ranges of a unit configuration's values. Content is edited by hand; a value outside its
// range (a price that pays the player, a start above the top level, a lock at level -1) is
// refused with one line naming the file, the field and the range, and the field's default is
// used instead.
#pragma once

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfig.h"

#include <string>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config {

/// The highest level a configuration may give (`maxLevel`).
inline constexpr int32_t kMaxLevelLimit = 10000;
/// The longest timed unlock (`unitLocks[].unlockTime`), seconds: a year.
inline constexpr double kMaxUnlockSeconds = 366.0 * 24 * 3600;

/// `config` with every value outside its range replaced by its default, each replacement logged
/// as a warning: "<file>: field '<field>': <value> is outside <range>; the default <d> is used".
/// `file` names the configuration ("Balance/counter_main").
UnitConfig Checked(UnitConfig config, const std::string& file);

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config
