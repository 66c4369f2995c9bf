/*
 * Repairs a copy of a unit configuration field by field. Checked sets the order, and the Checker
 * methods overwrite a refused value through a reference after logging it with Refuse. A bad single
 * value gets its default, but a price series with a bad price and a lock with a bad level are
 * dropped whole. The top level is settled first because the initial level, the price series and
 * the locks are all measured against it.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfigCheck.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <cmath>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config {

namespace {

using Common::ValueCalcMethod;

std::string Text(double v) { return engine::Str::Format("{0}", v); }

struct Checker {
  // Borrowed, not copied: a Checker must not outlive the string it was made with.
  const std::string& file;

  void Refuse(const std::string& field, const std::string& value, const std::string& range, const std::string& fallback) const {
    engine::Debug::LogWarning(file + ": field '" + field + "': " + value + " is outside " + range + "; the default " +
                              fallback + " is used");
  }
  // The fallback is not itself tested against lo and hi, which lets endLevel fall back to -1
  // although its second check starts at startLevel. Such callers pass their own range text.
  void Int(int32_t& v, const std::string& field, int32_t lo, int32_t hi, int32_t fallback, const std::string& range = "") const {
    if (v >= lo && v <= hi) return;
    Refuse(field, std::to_string(v), range.empty() ? "[" + std::to_string(lo) + ", " + std::to_string(hi) + "]" : range,
           std::to_string(fallback));
    v = fallback;
  }
  // Both bounds are inclusive; NaN and the infinities are refused like any number out of range.
  void Number(double& v, const std::string& field, double lo, double hi, double fallback, const std::string& range) const {
    if (std::isfinite(v) && v >= lo && v <= hi) return;
    Refuse(field, Text(v), range, Text(fallback));
    v = fallback;
  }
  void Method(ValueCalcMethod& m, const std::string& field, ValueCalcMethod fallback) const {
    // The enumeration can hold any int32_t read from data, so the test is made on the plain
    // number.
    const auto n = static_cast<int32_t>(m);
    if (n >= static_cast<int32_t>(ValueCalcMethod::none) && n <= static_cast<int32_t>(ValueCalcMethod::pow)) return;
    Refuse(field, std::to_string(n), "the methods none, plus, minus, mul and pow (0 to 4)",
           std::to_string(static_cast<int32_t>(fallback)));
    m = fallback;
  }
  // A refused amount becomes 0 and its entry stays, because raw values are found by their
  // position: removing one would shift the later figures to other levels.
  void Amounts(std::vector<UnitCostRawConfig>& list, const std::string& field) const {
    for (size_t i = 0; i < list.size(); ++i)
      Number(list[i].amount, field + "[" + std::to_string(i) + "].amount", 0, 1e300, 0, "[0, 1e300]");
  }
  void Cost(UnitCostConfig& cost, const std::string& field, int32_t maxLevel) const {
    std::vector<UnitCostSeriesConfig> kept;
    for (size_t i = 0; i < cost.calculated.size(); ++i) {
      UnitCostSeriesConfig s = cost.calculated[i];
      const std::string at = field + ".calculated[" + std::to_string(i) + "]";
      Method(s.valueMethod, at + ".valueMethod", ValueCalcMethod::plus);
      Number(s.startValue, at + ".startValue", -1e300, 1e300, 0, "the finite numbers");
      Number(s.valueStep, at + ".valueStep", -1e300, 1e300, 0, "the finite numbers");
      Int(s.indexOffset, at + ".indexOffset", 0, kMaxLevelLimit, 0);
      Int(s.startLevel, at + ".startLevel", 0, kMaxLevelLimit, 0);
      Int(s.endLevel, at + ".endLevel", -1, kMaxLevelLimit, -1);
      // An end before the start leaves the series without a value at any level: an empty price.
      if (s.endLevel >= 0 && s.endLevel < s.startLevel)
        Int(s.endLevel, at + ".endLevel", s.startLevel, kMaxLevelLimit, -1,
            "[" + std::to_string(s.startLevel) + ", " + std::to_string(kMaxLevelLimit) + "] (startLevel on) or -1");
      Amounts(s.rawValues, at + ".rawValues");
      // The start and step may be below zero (a series that starts paying at a later level); the
      // prices it gives at the levels it covers may not: a purchase would pay the player.
      int64_t last = std::max<int64_t>(0, int64_t{maxLevel} - s.indexOffset);
      if (s.endLevel >= 0) last = std::min<int64_t>(last, s.endLevel);
      bool refused = false;
      for (int64_t n = s.startLevel; n <= last && !refused; ++n) {
        if (n < static_cast<int64_t>(s.rawValues.size())) continue;  // an explicit figure wins there
        bool supported = true;
        // `supported` needs no test, since Method has already replaced unknown numbers. Example:
        // minus with start 100 and step 30 gives 100, 70, 40, 10, then -20 at index 4, so the
        // series is refused if index 4 is reachable and has no explicit figure.
        const double price = Common::CalculateSeriesValue(s.valueMethod, s.startValue, s.valueStep, n, supported);
        // The upper limit also stops fast growth: mul with start 10 and step 10 passes 1e300 at
        // index 300.
        if (std::isfinite(price) && price >= 0 && price <= 1e300) continue;
        engine::Debug::LogWarning(file + ": field '" + at + "': the price at series index " + std::to_string(n) + " is " +
                                  Text(price) + ", outside [0, 1e300]; the series is left out");
        refused = true;
      }
      if (!refused) kept.push_back(std::move(s));
    }
    cost.calculated = std::move(kept);
  }
};

}  // namespace

// The configuration is taken by value, so the caller's record stays as loaded. The id and the
// texts pass through unchecked.
UnitConfig Checked(UnitConfig config, const std::string& file) {
  const Checker c{file};
  c.Int(config.maxLevel, "maxLevel", 0, kMaxLevelLimit, 0);
  // The upper bound is the maxLevel already corrected above: a maxLevel of 20000 becomes 0, and an
  // initialLevel of 3 is then refused too.
  c.Int(config.initialLevel, "initialLevel", 0, config.maxLevel, 0,
        "[0, " + std::to_string(config.maxLevel) + "] (0 to maxLevel)");
  c.Cost(config.cost, "cost", config.maxLevel);
  c.Cost(config.refund, "refund", config.maxLevel);
  c.Number(config.abilityStartValue, "abilityStartValue", -1e300, 1e300, 0, "the finite numbers");
  c.Number(config.abilityStep, "abilityStep", -1e300, 1e300, 0, "the finite numbers");
  c.Method(config.abilityMethod, "abilityMethod", ValueCalcMethod::none);
  // A lock whose level is out of range is left out: the unit then has no lock there.
  std::vector<UnitLockConfig> locks;
  for (size_t i = 0; i < config.unitLocks.size(); ++i) {
    UnitLockConfig lock = config.unitLocks[i];
    const std::string at = "unitLocks[" + std::to_string(i) + "].";
    // Tested before the other fields, so a dropped lock logs just this one warning. With maxLevel
    // 5 a lock at level 5 is kept and one at 6 is dropped.
    if (lock.level < 0 || lock.level > config.maxLevel) {
      engine::Debug::LogWarning(file + ": field '" + at + "level': " + std::to_string(lock.level) + " is outside [0, " +
                                std::to_string(config.maxLevel) + "] (0 to maxLevel); the lock is left out");
      continue;
    }
    c.Number(lock.unlockTime, at + "unlockTime", 0, kMaxUnlockSeconds, 0, "[0, " + Text(kMaxUnlockSeconds) + "] seconds");
    c.Amounts(lock.unlockCost, at + "unlockCost");
    locks.push_back(std::move(lock));
  }
  config.unitLocks = std::move(locks);
  return config;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Config
