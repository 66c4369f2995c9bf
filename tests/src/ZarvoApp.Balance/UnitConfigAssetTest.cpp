/*
 * Tests how unit configurations are loaded from JSON resources, how override assets are merged
 * with the asset they refer to, and whether the shipped collection is fit for use. The merge tests
 * write small assets into a scratch resource folder, load them by path and compare the resulting
 * configuration field by field. A cycle is built directly from objects in memory. The collection
 * test reads the real resources, so editing shipped unit data can make it fail.
 */
#include "BalanceTestSupport.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/ConfigAsset/UnitConfigAsset.h"
#include "engine/core/Application.h"
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

using namespace ZarvoApp::Balance::Impl::Default::UnitModel;
using ConfigAsset::UnitConfigAsset;
using ConfigAsset::UnitConfigAssetOverride;
using ConfigAsset::UnitConfigCollection;
namespace fs = std::filesystem;

/// Points the resources at a scratch folder for one test.
class ScratchResources {
 public:
  ScratchResources() : _old(engine::Application::resourcesPath()) {
    // The process id keeps parallel test runs apart, and the counter keeps instances within one
    // process apart.
    _dir = fs::temp_directory_path() / ("balance-res-" + std::to_string(::getpid()) + "-" + std::to_string(++_n));
    fs::create_directories(_dir);
    engine::Application::SetResourcesPath(_dir.string());
  }
  // Unloading drops what was loaded from the scratch folder, so a later test cannot get a stale
  // asset for the same path. The error_code overload keeps a failed removal from throwing out of
  // the destructor.
  ~ScratchResources() {
    engine::Application::SetResourcesPath(_old);
    engine::Resources::UnloadAll();
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }
  // The path has no extension, just as in Load: "Balance/base" creates the folder Balance and the
  // file base.json in it.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((_dir / path).parent_path());
    std::ofstream(_dir / (path + ".json")) << text;
  }

 private:
  static inline int _n = 0;
  std::string _old;
  fs::path _dir;
};

// Some members are left out on purpose of the checks below: the cost series has no endLevel and
// the refund series has no valueMethod, so both must come from the record defaults.
const char* BASE = R"({"$type": "ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigAsset", "_config": {
  "id": "counter", "initialLevel": 1, "maxLevel": 5, "name": "Counter", "description": "L{0} A{1}", "image": "Sprites/c",
  "cost": {"calculated": [{"type": "soft", "startValue": 100, "valueStep": 50, "valueMethod": "plus"}]},
  "isDowngradable": true, "refund": {"calculated": [{"type": "soft", "startValue": 10}]},
  "abilityStartValue": 2, "abilityStep": 3, "abilityMethod": "mul",
  "unitLocks": [{"level": 2, "unlockTime": 60, "unlockCost": [{"type": "hard", "amount": 5}]}]}})";

// The chain runs renamed, bigger, base. A value in an override's _config counts when its
// _override_ flag is set; otherwise the referenced asset supplies it, so bigger changes maxLevel
// to 9 and keeps the id "counter".
TEST(UnitConfigAssetTest, OverrideTakesOnlyFlaggedFieldsAndFollowsChains) {
  balance_test::SetUpBalanceTypes();
  ScratchResources res;
  res.Write("Balance/base", BASE);
  res.Write("Balance/bigger", R"({"$type": "ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigAssetOverride",
    "_reference": "Balance/base", "_override_maxLevel": true, "_config": {"id": "ignored", "maxLevel": 9, "name": "ignored"}})");
  res.Write("Balance/renamed", R"({"$type": "ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigAssetOverride",
    "_reference": "Balance/bigger", "_override_id": true, "_override_name": true, "_override_unitLocks": true,
    "_config": {"id": "counter_b", "name": "Counter B", "maxLevel": 2}})");
  res.Write("Balance/alone", R"({"$type": "ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigAssetOverride",
    "_override_name": true, "_config": {"id": "alone", "name": "Alone", "maxLevel": 3}})");

  auto bigger = engine::Resources::Load<UnitConfigAsset>("Balance/bigger");
  ASSERT_NE(bigger, nullptr);
  // Loading by the base type still yields the class named in "$type", which lets callers treat
  // plain and override assets alike.
  ASSERT_NE(dynamic_cast<UnitConfigAssetOverride*>(bigger.get()), nullptr);
  Config::UnitConfig b = bigger->Get();
  EXPECT_EQ(b.id, "counter");
  EXPECT_EQ(b.maxLevel, 9);
  EXPECT_EQ(b.name, "Counter");
  EXPECT_EQ(b.initialLevel, 1);
  EXPECT_EQ(b.description, "L{0} A{1}");
  EXPECT_EQ(b.image, "Sprites/c");
  ASSERT_EQ(b.cost.calculated.size(), 1u);
  EXPECT_EQ(b.cost.calculated[0].valueStep, 50);
  EXPECT_EQ(b.cost.calculated[0].endLevel, -1);  // record default when absent
  EXPECT_TRUE(b.isDowngradable);
  EXPECT_EQ(b.refund.calculated[0].valueMethod, Common::ValueCalcMethod::plus);
  EXPECT_EQ(b.abilityMethod, Common::ValueCalcMethod::mul);
  ASSERT_EQ(b.unitLocks.size(), 1u);
  EXPECT_EQ(b.unitLocks[0].unlockCost[0].type, "hard");

  Config::UnitConfig r = engine::Resources::Load<UnitConfigAsset>("Balance/renamed")->Get();
  EXPECT_EQ(r.id, "counter_b");
  EXPECT_EQ(r.name, "Counter B");
  EXPECT_EQ(r.maxLevel, 9);  // from the middle of the chain
  // unitLocks is flagged but absent from the override's _config, so the base's lock is replaced by
  // an empty list rather than inherited.
  EXPECT_TRUE(r.unitLocks.empty());

  Config::UnitConfig a = engine::Resources::Load<UnitConfigAsset>("Balance/alone")->Get();
  EXPECT_EQ(a.id, "alone");  // no reference: its own configuration, flags or not
  EXPECT_EQ(a.maxLevel, 3);
}

TEST(UnitConfigAssetTest, OverrideCycleBuiltInCodeIsCutWithAnError) {
  engine::ScopedLogCapture log;
  auto a = std::make_shared<UnitConfigAssetOverride>();
  auto b = std::make_shared<UnitConfigAssetOverride>();
  // Two overrides that refer to each other: resolving a asks b, which asks a again.
  a->_reference = b;
  b->_reference = a;
  a->_config.id = "a";
  a->Get();  // returns: the chain is cut at the depth limit
  EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), [](auto& l) {
    return l.level == engine::LogLevel::Error && l.text.find("too deep or cyclic") != std::string::npos;
  }));
  a->_reference = nullptr;  // break the ownership cycle
}

// The shipped units: what the game scene, the upgrade window and the save files rely on.
TEST(UnitConfigAssetTest, ShippedCollectionIsComplete) {
  balance_test::SetUpBalanceTypes();
  // Opened before the load, so that messages from loading the collection and from resolving its
  // assets both reach the final check.
  engine::ScopedLogCapture log;
  auto collection = engine::Resources::Load<UnitConfigCollection>("UnitConfigCollection");
  ASSERT_NE(collection, nullptr);
  ASSERT_GE(collection->Get().size(), 12u);
  std::set<std::string> ids;
  int withHard = 0, withLocks = 0, overrides = 0;
  bool lockWithPrice = false, lockWithoutPrice = false;
  for (auto& asset : collection->Get()) {
    ASSERT_NE(asset, nullptr);
    overrides += dynamic_cast<UnitConfigAssetOverride*>(asset.get()) != nullptr;
    Config::UnitConfig c = asset->Get();
    // Lowercase words joined by single underscores: "counter_b" passes, "Counter" and "a__b" do
    // not. The id becomes part of the save file's name, so changing a shipped one detaches
    // existing saves.
    EXPECT_TRUE(std::regex_match(c.id, std::regex("[a-z]+(_[a-z]+)*"))) << c.id;
    EXPECT_TRUE(ids.insert(c.id).second) << "duplicate id " << c.id;
    // The description is a format text: {0} takes the level and {1} the ability value.
    EXPECT_NE(c.description.find("{0}"), std::string::npos) << c.id;
    EXPECT_NE(c.description.find("{1}"), std::string::npos) << c.id;
    EXPECT_FALSE(c.name.empty()) << c.id;
    EXPECT_TRUE(engine::Resources::Exists(c.image + ".png")) << c.id << ": " << c.image;
    EXPECT_GE(c.initialLevel, 0) << c.id;
    // Strictly greater, so a unit has at least one upgrade to offer.
    EXPECT_GT(c.maxLevel, c.initialLevel) << c.id;
    ASSERT_FALSE(c.cost.calculated.empty()) << c.id;
    for (auto& s : c.cost.calculated) {
      EXPECT_TRUE(s.type == "soft" || s.type == "hard") << c.id;
      withHard += s.type == "hard";
    }
    withLocks += !c.unitLocks.empty();
    // The conditional below picks which of the two flags to set, so one pass shows whether both
    // priced and unpriced locks occur.
    for (auto& l : c.unitLocks) {
      EXPECT_GT(l.unlockTime, 0) << c.id;
      (l.unlockCost.empty() ? lockWithoutPrice : lockWithPrice) = true;
    }
  }
  EXPECT_GE(withHard, 2);
  EXPECT_GE(withLocks, 3);
  EXPECT_TRUE(lockWithPrice && lockWithoutPrice);
  EXPECT_GE(overrides, 1);
  // Even a single warning fails the test, and the captured log is printed with the failure.
  EXPECT_FALSE(std::any_of(log->lines.begin(), log->lines.end(), [](auto& l) { return l.level != engine::LogLevel::Info; }))
      << log->Dump();
}

}  // namespace
