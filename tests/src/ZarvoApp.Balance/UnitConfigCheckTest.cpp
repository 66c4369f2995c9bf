// Unit configurations edited by hand: values outside their ranges are refused with a line naming
// the file, the field and the range, and the default is used; two units of one id are refused.
#include "BalanceTestSupport.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Binding/UpgradeSystemBinding.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfigCheck.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/ConfigAsset/UnitConfigAsset.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/GameUnitRegister.h"
#include "ZarvoApp.EngineBridge/Impl/EngineApiProvider.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/inject/InjectionBinder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <unistd.h>

namespace {

using namespace ZarvoApp::Balance::Impl::Default::UnitModel;
using Common::ValueCalcMethod;
using Config::UnitConfig;

// A configuration that passes the check untouched; the cases damage copies of it. Its figures stay
// in range up to maxLevel 5: the refund, for one, is 40 - 5 * 5 = 15 at index 5.
UnitConfig Sound() {
  UnitConfig c;
  c.id = "grill";
  c.initialLevel = 1;
  c.maxLevel = 5;
  // The raw figure of 80 stands for series index 0, so the formula first counts at index 1: 100 +
  // 50 * 1 = 150. That is why a startValue of -500 is reported at index 1, as -450, and a step of
  // -50 at index 3, as 100 - 150 = -50.
  c.cost.calculated = {{"soft", 100, 50, ValueCalcMethod::plus, 0, 0, -1, {{"soft", 80}}}};
  c.refund.calculated = {{"soft", 40, 5, ValueCalcMethod::minus, 0, 0, -1, {}}};
  c.abilityStartValue = 2;
  c.abilityStep = 1;
  c.abilityMethod = ValueCalcMethod::plus;
  c.unitLocks = {{3, 60, {{"hard", 5}}}};
  return c;
}

// Lets a test tell one complaint from two, which a search for a text cannot.
int Warnings(const engine::CaptureLogSink& log) {
  int n = 0;
  for (auto& l : log.lines) n += l.level == engine::LogLevel::Warning;
  return n;
}

// The sound configuration must first pass in silence, so that a warning in a case can come from
// its damage alone.
TEST(UnitConfigCheck, AValueOutsideItsRangeIsRefusedWithFileFieldAndRangeAndTheDefaultIsUsed) {
  {
    engine::ScopedLogCapture log;
    const UnitConfig c = Config::Checked(Sound(), "Balance/grill");
    EXPECT_EQ(Warnings(*log), 0) << log->Dump();
    EXPECT_EQ(c.unitLocks.size(), 1u);
  }
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    // Edits a sound copy, sometimes in several fields to keep the warning single: a maxLevel of -3
    // becomes 0, which would put the lock at level 3 and the initial level 1 out of range too, so
    // that case resets both.
    std::function<void(UnitConfig&)> damage;
    // The warning without its file prefix; empty when the check must stay silent.
    std::string line;
    // What must hold for the returned configuration; null where the warning is all that is tested.
    std::function<bool(const UnitConfig&)> fallback;
  };
  // A bad single value gets a default, while a series whose computed price leaves the range, or a
  // lock at an impossible level, is left out whole. The default depends on the field: an unknown
  // method becomes 1 (plus) in a cost series and 0 (none) for the ability.
  const Case cases[] = {
      {"initialLevel above maxLevel", [](UnitConfig& c) { c.initialLevel = 9; },
       "field 'initialLevel': 9 is outside [0, 5] (0 to maxLevel); the default 0 is used",
       [](const UnitConfig& c) { return c.initialLevel == 0; }},
      {"negative maxLevel", [](UnitConfig& c) { c.maxLevel = -3; c.initialLevel = 0; c.unitLocks.clear(); },
       "field 'maxLevel': -3 is outside [0, 10000]; the default 0 is used", [](const UnitConfig& c) { return c.maxLevel == 0; }},
      {"a negative price", [](UnitConfig& c) { c.cost.calculated[0].startValue = -500; },
       "field 'cost.calculated[0]': the price at series index 1 is -450, outside [0, 1e300]; the series is left out",
       [](const UnitConfig& c) { return c.cost.calculated.empty(); }},
      {"a negative step", [](UnitConfig& c) { c.cost.calculated[0].valueStep = -50; },
       "field 'cost.calculated[0]': the price at series index 3 is -50, outside [0, 1e300]; the series is left out",
       [](const UnitConfig& c) { return c.cost.calculated.empty(); }},
      {"a price at infinity", [=](UnitConfig& c) { c.cost.calculated[0].startValue = inf; },
       "field 'cost.calculated[0].startValue': Infinity is outside the finite numbers; the default 0 is used",
       [](const UnitConfig& c) { return c.cost.calculated[0].startValue == 0; }},
      {"a price that grows past any number", [](UnitConfig& c) {
         c.cost.calculated[0].valueMethod = ValueCalcMethod::mul;
         // 100 * 1e200 is 1e202 at index 1, still under the limit of 1e300; multiplying once more
         // passes the largest double and gives infinity at index 2.
         c.cost.calculated[0].valueStep = 1e200;
       },
       "field 'cost.calculated[0]': the price at series index 2 is Infinity, outside [0, 1e300]; the series is left out",
       nullptr},
      {"a later series that starts below zero but pays from its first level on",
       [](UnitConfig& c) { 
         // The series starts at level 9, where the price is -40 + 5 * 9 = 5. The figures below
         // zero lie before its start and are not held against it.
         c.cost.calculated.push_back({"hard", -40, 5, ValueCalcMethod::plus, 0, 9, -1, {}});
         c.maxLevel = 12;
         // With maxLevel at 12 the refund would reach 40 - 5 * 9 = -5 at index 9 and bring a
         // warning of its own.
         c.refund.calculated.clear();
       },
       "", [](const UnitConfig& c) { return c.cost.calculated.size() == 2; }},
      {"a negative raw figure", [](UnitConfig& c) { c.cost.calculated[0].rawValues[0].amount = -1; },
       "field 'cost.calculated[0].rawValues[0].amount': -1 is outside [0, 1e300]; the default 0 is used", nullptr},
      {"a series that ends before it starts", [](UnitConfig& c) {
         // The allowed end begins at the start level, so the start of 4 is what puts an end of 2
         // outside the range.
         c.cost.calculated[0].startLevel = 4;
         c.cost.calculated[0].endLevel = 2;
       },
       "field 'cost.calculated[0].endLevel': 2 is outside [4, 10000] (startLevel on) or -1; the default -1 is used",
       [](const UnitConfig& c) { return c.cost.calculated[0].endLevel == -1; }},
      {"an unknown method", [](UnitConfig& c) { c.cost.calculated[0].valueMethod = static_cast<ValueCalcMethod>(7); },
       "field 'cost.calculated[0].valueMethod': 7 is outside the methods none, plus, minus, mul and pow (0 to 4); the "
       "default 1 is used",
       [](const UnitConfig& c) { return c.cost.calculated[0].valueMethod == ValueCalcMethod::plus; }},
      {"a refund that falls below nothing", [](UnitConfig& c) { c.refund.calculated[0].valueStep = 20; },
       "field 'refund.calculated[0]': the price at series index 3 is -20, outside [0, 1e300]; the series is left out",
       [](const UnitConfig& c) { return c.refund.calculated.empty(); }},
      {"an ability that is not a number", [=](UnitConfig& c) { c.abilityStep = nan; },
       "field 'abilityStep': NaN is outside the finite numbers; the default 0 is used", nullptr},
      {"an unknown ability method", [](UnitConfig& c) { c.abilityMethod = static_cast<ValueCalcMethod>(-1); },
       "field 'abilityMethod': -1 is outside the methods none, plus, minus, mul and pow (0 to 4); the default 0 is used",
       nullptr},
      {"a lock at level -1", [](UnitConfig& c) { c.unitLocks[0].level = -1; },
       "field 'unitLocks[0].level': -1 is outside [0, 5] (0 to maxLevel); the lock is left out",
       [](const UnitConfig& c) { return c.unitLocks.empty(); }},
      {"a negative unlock time", [](UnitConfig& c) { c.unitLocks[0].unlockTime = -60; },
       "field 'unitLocks[0].unlockTime': -60 is outside [0, 31622400] seconds; the default 0 is used",
       [](const UnitConfig& c) { return c.unitLocks.size() == 1 && c.unitLocks[0].unlockTime == 0; }},
      {"a negative unlock price", [](UnitConfig& c) { c.unitLocks[0].unlockCost[0].amount = -5; },
       "field 'unitLocks[0].unlockCost[0].amount': -5 is outside [0, 1e300]; the default 0 is used", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitConfig damaged = Sound();
    c.damage(damaged);
    engine::ScopedLogCapture log;
    const UnitConfig checked = Config::Checked(damaged, "Balance/grill");
    if (!c.line.empty()) {
      EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Balance/grill: " + c.line)) << log->Dump();
    }
    // The count catches a second complaint that the search above would miss, and a wrong one in
    // the silent case.
    EXPECT_EQ(Warnings(*log), c.line.empty() ? 0 : 1) << log->Dump();
    if (c.fallback) {
      EXPECT_TRUE(c.fallback(checked));
    }
    // What is left holds no value out of range: checking again finds nothing.
    engine::ScopedLogCapture again;
    // The defaults must pass the check themselves: the -1 put in for a bad endLevel, for example,
    // is accepted on this second pass.
    Config::Checked(checked, "Balance/grill");
    EXPECT_EQ(Warnings(*again), 0) << again->Dump();
  }
}

TEST(UnitConfigCheck, TheShippedConfigurationsAreInRange) {
  balance_test::SetUpBalanceTypes();
  auto collection = engine::Resources::Load<ConfigAsset::UnitConfigCollection>("UnitConfigCollection");
  ASSERT_NE(collection, nullptr);
  // Capturing starts after the load, so messages from loading are not counted.
  engine::ScopedLogCapture log;
  for (auto& asset : collection->Get()) Config::Checked(asset->Get(), asset->resourcePath());
  EXPECT_EQ(Warnings(*log), 0) << log->Dump();
}

// The register itself accepts two units of one id, so it is the load command that leaves the
// second out. The test feeds it a collection of two files from a temporary resources folder.
TEST(UnitConfigCheck, TwoUnitsOfOneIdAreNotBothLoaded) {
  balance_test::SetUpBalanceTypes();
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("unit-ids-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Twins");
  const auto unit = [&](const std::string& name, int maxLevel) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the collection is loaded.
    std::ofstream(dir / "Twins" / (name + ".json"))
        << R"({"$type": "ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigAsset", "_config": {"id": "twin", "maxLevel": )"
        << maxLevel << "}}";
  };
  unit("first", 3);
  unit("second", 7);
  std::ofstream(dir / "TwinCollection.json")
      << R"({"$type": "ZarvoApp.Balance.Impl.Default.UnitModel.ConfigAsset.UnitConfigCollection", "_collection": ["Twins/first", "Twins/second"]})";
  // The resources path is shared by the whole process; the old one is kept so that later tests
  // find the shipped assets again.
  const std::string oldResources = engine::Application::resourcesPath();
  engine::Application::SetResourcesPath(dir.string());
  {
    // The inner block ends the runtime and the binder before the path is put back and the folder
    // removed.
    engine::Runtime rt;
    auto save = std::make_shared<balance_test::FakeSaveService>();
    auto bridge = std::make_shared<ZarvoApp::EngineBridge::Impl::EngineApiProvider>();
    engine::inject::InjectionBinder binder;
    binder.Bind<ZarvoApp::DataSaving::Api::ISaveService>().ToValue(
        std::static_pointer_cast<ZarvoApp::DataSaving::Api::ISaveService>(save));
    binder.Bind<ZarvoApp::EngineBridge::Api::IEngineApi>().ToValue(
        std::static_pointer_cast<ZarvoApp::EngineBridge::Api::IEngineApi>(bridge));
    Binding::UpgradeSystemBinder("TwinCollection").BindInjections(binder);
    engine::ScopedLogCapture log;
    Binding::LoadUnitModelsAssetCommand command("TwinCollection");
    binder.Inject(command);
    command.Execute();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "Twins/second: field 'id': \"twin\" is already the id of Twins/first (each unit needs its own "
                              "id and save file); this unit is left out"))
        << log->Dump();
    auto registered = binder.GetInstance<Register::IGameUnitRegister>();
    ASSERT_NE(registered->GetUnitById("twin"), nullptr);
    // The two files differ in maxLevel, 3 and 7, so this shows which unit answers to the id.
    EXPECT_EQ(registered->GetUnitById("twin")->MaxLevel(), 3) << "the first keeps the id";
  }
  engine::Application::SetResourcesPath(oldResources);
  fs::remove_all(dir);
}

}  // namespace
