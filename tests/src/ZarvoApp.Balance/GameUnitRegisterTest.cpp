/*
 * Tests how a register runs the timed unlocks of its units, and how units are read back from save
 * files. The fixture replaces the units' static wall clock with a plain number and keeps files in
 * a fake save service, while an engine runtime plays the seconds. A unit is built by the factory
 * from its configuration and any saved file, then registered; starting its unlock makes the
 * register tick it once a second until the level rises. Two clocks are at work and move apart:
 * RunSeconds drives the ticks, while `now` is the base of the saved end times.
 */
#include "BalanceTestSupport.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Binding/UpgradeSystemBinding.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/GameUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModelFactory.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/ConfigAsset/UnitConfigAsset.h"
#include "ZarvoApp.EngineBridge/Impl/EngineApiProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/inject/InjectionBinder.h"

#include <gtest/gtest.h>

namespace {

using namespace ZarvoApp::Balance::Impl::Default;
using namespace ZarvoApp::Balance::Impl::Default::UnitModel;
using Register::GameUnitRegister;
using ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel;
using ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::IUnlockableUnit;
using ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::LockStatuses;
using ZarvoApp::Utils::MakeObserver;

// Makes a unit at level 0 behind a single lock there, so the first TryUpgrade starts a wait of
// `seconds` in place of raising the level. The lock's members are level, waiting time and price;
// the price is empty unless a test sets one.
Config::UnitConfig LockedConfig(const std::string& id, double seconds) {
  Config::UnitConfig c;
  c.id = id;
  c.initialLevel = 0;
  c.maxLevel = 5;
  c.unitLocks = {{0, seconds, {}}};
  return c;
}

// Members are destroyed in reverse order, so the register and the bridge go before the runtime,
// and the log capture outlasts all three.
class GameUnitRegisterTest : public ::testing::Test {
 protected:
  // The clock is static and outlives the test, and the replacement holds `this`: left in place, it
  // would read `now` from a destroyed fixture.
  ~GameUnitRegisterTest() override { UnitModel::UnitModel::WallClock = oldClock; }
  GameUnitRegisterTest() {
    oldClock = UnitModel::UnitModel::WallClock;
    // Reads `now` at each call, so a test moves the wall clock by assigning to it. RunSeconds does
    // not move it: after 10 s of running, an unlock with 19 s left is saved with the end
    // 1800000019.
    UnitModel::UnitModel::WallClock = [this] { return now; };
    balance_test::SetUpBalanceTypes();
    rt.CreateScene("Launcher");
    view = engine::GameObject::Create("AppRoot");
    bridge = std::make_shared<ZarvoApp::EngineBridge::Impl::EngineApiProvider>();
    bridge->Attach(view);
    save = std::make_shared<balance_test::FakeSaveService>();
    reg = std::make_shared<GameUnitRegister>();
    // Both services are assigned by hand before PostConstruct, in place of an injection.
    reg->EngineApi = bridge;
    reg->SaveService = save;
    reg->PostConstruct();
  }
  // The factory looks for a saved file while it builds the unit, so a saved state must be in
  // save->files before this call. An unlock in progress gets its first tick during registration,
  // before the unit is returned.
  std::shared_ptr<UnitModel::UnitModel> Make(const Config::UnitConfig& c) {
    auto u = UnitModelFactory::Get(c, save.get(), balance_test::CostCurrencies());
    reg->RegisterUnit(u);
    return u;
  }
  double now = 1800000000.0;  ///< the wall clock [Units: s since 1970]
  std::function<double()> oldClock;
  engine::ScopedLogCapture log;
  engine::Runtime rt;
  engine::GameObject* view = nullptr;
  std::shared_ptr<ZarvoApp::EngineBridge::Impl::EngineApiProvider> bridge;
  std::shared_ptr<balance_test::FakeSaveService> save;
  std::shared_ptr<GameUnitRegister> reg;
};

// A tick takes off one second and the first comes at the start, so a 3 s lock opens about 2 s
// later: 2 left at 0 s, 1 left at 1 s, open at 2 s.
TEST_F(GameUnitRegisterTest, ThreeSecondUnlockTicksAtOnceThenEverySecond) {
  auto u = Make(LockedConfig("stall", 3));
  std::vector<std::string> events;
  u->OnLevelChange().Add(MakeObserver<IUnitLevel&, int32_t>([&](IUnitLevel&, int32_t l) { events.push_back("level " + std::to_string(l)); }));
  u->OnUnlockFinished().Add(MakeObserver<IUnlockableUnit&>([&](IUnlockableUnit&) { events.push_back("finished"); }));
  reg->OnUnitUnlockFinished().Add(
      MakeObserver<IUnlockableUnit&>([&](IUnlockableUnit& unit) { events.push_back("register: " + unit.Id() + " finished"); }));
  EXPECT_FALSE(reg->isTimerRunning());

  EXPECT_FALSE(u->TryUpgrade());  // starts the unlock; the first tick runs inside
  EXPECT_TRUE(reg->isTimerRunning());
  EXPECT_EQ(u->TimeToUnlock(), 2);
  rt.RunSeconds(0.5);
  EXPECT_EQ(u->TimeToUnlock(), 2);
  // 0.5 + 0.55 puts the runtime at 1.05 s, just past the second tick and clear of its exact
  // moment.
  rt.RunSeconds(0.55);
  EXPECT_EQ(u->TimeToUnlock(), 1);
  EXPECT_TRUE(events.empty());
  rt.RunSeconds(1.0);  // third tick: unlocked, level up, then finished
  EXPECT_EQ(u->Level(), 1);
  // The level has already risen when the finish is reported, and the register passes the finish on
  // before the test's own observer on the unit hears of it. TrySkipUnlock reports in the other
  // order, with the finish first.
  EXPECT_EQ((std::vector<std::string>{"level 1", "register: stall finished", "finished"}), events);
  EXPECT_EQ(save->SaveCount("balance/upgrades/unit_model_stall"), 2) << "when the unlock started and at the new level";
  EXPECT_EQ(reg->unlockableCount(), 1u);  // still listed until the next tick
  // The tick at 3 s drops the opened unit from the list; the stop of the routine is checked a
  // second later, with the list empty.
  rt.RunSeconds(1.0);
  EXPECT_EQ(reg->unlockableCount(), 0u);
  rt.RunSeconds(1.0);
  EXPECT_FALSE(reg->isTimerRunning());

  // A later unlock starts a new routine.
  auto v = Make(LockedConfig("stall_b", 2));
  v->TryUpgrade();
  EXPECT_TRUE(reg->isTimerRunning());
  // A 2 s lock has 1 s left after its first tick and opens at the next, so one second is enough.
  rt.RunSeconds(1.05);
  EXPECT_EQ(v->Level(), 1);
}

// A lock counts down only once its unlock is started: the one at level 1 still shows its full 3 s
// after 5 s of running.
TEST_F(GameUnitRegisterTest, NextLevelsLockKeepsItsFullTimeUntilStarted) {
  Config::UnitConfig c = LockedConfig("rooms", 2);
  c.unitLocks.push_back({1, 3, {}});
  c.unitLocks.push_back({2, 0, {}});  // no waiting time: completes at the first tick
  auto u = Make(c);
  u->TryUpgrade();
  rt.RunSeconds(1.05);
  ASSERT_EQ(u->Level(), 1);
  // Long enough for the register to drop the opened unit and stop its routine, so the next upgrade
  // has to start it again.
  rt.RunSeconds(5);
  EXPECT_EQ(u->LockStatus(), LockStatuses::Locked);
  EXPECT_EQ(u->TimeToUnlock(), 3);
  EXPECT_FALSE(reg->isTimerRunning());
  u->TryUpgrade();
  EXPECT_EQ(u->TimeToUnlock(), 2);
  // The tick at the start took 3 s down to 2, so two more finish the wait.
  rt.RunSeconds(2.05);
  ASSERT_EQ(u->Level(), 2);
  EXPECT_EQ(u->LockStatus(), LockStatuses::Locked);
  u->TryUpgrade();  // the clock is still running: the next tick completes the zero-time unlock
  // The unit opened at the last tick and is still listed, so the upgrade joins the running
  // routine; 1.05 s takes in its next tick.
  rt.RunSeconds(1.05);
  EXPECT_EQ(u->Level(), 3);
}

// The 30 s in the file win over the 600 s in the configuration. LockStatus 2 is InProgress, so
// ticking resumes as soon as the unit is registered.
TEST_F(GameUnitRegisterTest, SavedUnlockInProgressResumesAfterLoadAndPauseSavesIt) {
  // An older file: no wall-clock end, the saved time left stands.
  save->files["balance/upgrades/unit_model_drive"] = R"({"_level":0,"Id":"drive","LockStatus":2,"TimeToUnlock":30})";
  auto u = Make(LockedConfig("drive", 600));
  EXPECT_TRUE(reg->isTimerRunning());
  EXPECT_EQ(u->TimeToUnlock(), 29);  // ticked at once on registration
  rt.RunSeconds(10.05);
  EXPECT_EQ(u->TimeToUnlock(), 19);

  // Cleared so that the single entry below comes from the pause. It holds the remaining time in
  // two forms: 19 s left, and the end at 1800000000 + 19.
  save->saves.clear();
  rt.SendApplicationPause(true);
  ASSERT_EQ(save->saves.size(), 1u);
  EXPECT_EQ(save->files["balance/upgrades/unit_model_drive"],
            R"({"_level":0,"Id":"drive","LockStatus":2,"TimeToUnlock":19.0,"UnlockEndsAt":1800000019.0})");
  rt.SendApplicationPause(false);
  EXPECT_EQ(save->saves.size(), 1u);

  // 19 s are left, so 19 ticks open the unit within this run.
  rt.RunSeconds(20);
  EXPECT_EQ(u->Level(), 1);
}

// The saved end time decides how much is left. Closed for 10 s, 30 s become 20, then 19 after the
// tick at registration. After 3600 s nothing is left and that tick raises the level. A clock 500 s
// behind would give 530 s, so there the saved 30 s stand and become 29.
TEST_F(GameUnitRegisterTest, ARunningUnlockResumesByTheWallClock) {
  // Saved at `now` with 30 s left: the time the game was closed counts.
  const struct {
    const char* name;
    double closedFor;  ///< wall-clock seconds between the save and the next start
    int level;         ///< right after loading
    double left;       ///< time left right after loading (the first tick runs at once)
    const char* line;
  } cases[] = {
      {"closed 10 s", 10, 0, 19, "UnitModel.ApplyConfig: the unlock of unit drive resumes with 20 s left (10 s passed since the last save)."},
      {"ended while closed", 3600, 1, 0, "UnitModel.ApplyConfig: the unlock of unit drive resumes with 0 s left (3600 s passed since the last save)."},
      {"the clock went back", -500, 0, 29,
       "UnitModel.ApplyConfig: the clock is 500 s behind the last save of unit drive; its unlock keeps the 30 s it had left."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have saved over the file.
    save->files.clear();
    // Doubled braces come out as single ones; {0} takes the end time, 30 s after the moment of
    // saving.
    save->files["balance/upgrades/unit_model_drive"] =
        engine::Str::Format(R"({{"_level":0,"Id":"drive","LockStatus":2,"TimeToUnlock":30,"UnlockEndsAt":{0}}})", now + 30);
    // A register for this case alone, so that no unit of an earlier case is listed in it.
    auto registerAfter = std::make_shared<GameUnitRegister>();
    registerAfter->EngineApi = bridge;
    registerAfter->SaveService = save;
    registerAfter->PostConstruct();
    const double savedAt = now;
    // Moves the clock between the save and the load, as if the game had been closed. It is set
    // back after registration so that the next case starts from the same time.
    now += c.closedFor;
    auto u = UnitModelFactory::Get(LockedConfig("drive", 600), save.get(), balance_test::CostCurrencies());
    registerAfter->RegisterUnit(u);
    now = savedAt;
    EXPECT_EQ(u->Level(), c.level);
    EXPECT_EQ(u->TimeToUnlock(), c.left);
    EXPECT_TRUE(log->Contains(c.line)) << log->Dump();
    if (c.level == 1) {
      EXPECT_NE(save->files["balance/upgrades/unit_model_drive"].find(R"("_level":1)"), std::string::npos)
          << "opened at once, and saved so";
    }
  }
}

// The payment and the started unlock must be written together: a stored payment without its unlock
// would cost the player 600 soft for nothing.
TEST_F(GameUnitRegisterTest, APurchaseSavesThePaymentAndTheStartedUnlockInOneBatch) {
  auto soft = std::make_shared<Currency::SoftCurrency>(1000.0);
  auto balanceObj = std::make_shared<Currency::CurrencyBalance>();
  balanceObj->SaveService = save;
  balanceObj->Register(soft);
  auto& list = balanceObj->GetUpgradeCurrencies();
  Config::UnitConfig c = LockedConfig("counter_second", 60);
  c.unitLocks[0].unlockCost = {{"soft", 600}};
  auto u = Make(c);

  // Refused (the unlock costs more than there is): nothing is paid or saved.
  soft->SetAmount(500);
  // Cleared after the amount is set, so the records hold just what the purchase writes.
  save->saves.clear();
  save->batchSaves.clear();
  // The result is false both for a refusal and for a started unlock; the amount and the lock
  // status tell the two apart.
  EXPECT_FALSE(reg->TryBuyAndSave(*u, list));
  EXPECT_TRUE(save->batchSaves.empty());
  EXPECT_EQ(u->LockStatus(), LockStatuses::Locked);

  soft->SetAmount(1000);
  save->batchSaves.clear();
  const int batches = save->batches;
  EXPECT_FALSE(reg->TryBuyAndSave(*u, list)) << "a timed unlock starts; the level comes when it opens";
  EXPECT_EQ(save->batches, batches + 1);
  // Back at zero: the batch that was opened has been closed again.
  EXPECT_EQ(save->batchDepth, 0);
  EXPECT_EQ(soft->Amount(), 400);
  ASSERT_EQ(u->LockStatus(), LockStatuses::InProgress);
  auto has = [&](const std::string& path) {
    return std::find(save->batchSaves.begin(), save->batchSaves.end(), path) != save->batchSaves.end();
  };
  EXPECT_TRUE(has("balance/currency/soft")) << "the payment";
  EXPECT_TRUE(has("balance/upgrades/unit_model_counter_second")) << "and the unlock, in the same batch";
  EXPECT_NE(save->files["balance/currency/soft"].find("400"), std::string::npos) << save->files["balance/currency/soft"];
  // The unlock's first tick ran at its start: 59 s left, ending 59 s from now by the wall clock.
  EXPECT_EQ(save->files["balance/upgrades/unit_model_counter_second"],
            R"({"_level":0,"Id":"counter_second","LockStatus":2,"TimeToUnlock":59.0,"UnlockEndsAt":1800000059.0})");
}

// Two unit objects with one id are accepted: the later one answers lookups, but the earlier one
// still has its level changes saved, to the same file. Registering the same object again is the
// duplicate that is logged as an error.
TEST_F(GameUnitRegisterTest, LookupsDuplicatesAndRefusals) {
  Config::UnitConfig c;
  c.id = "twin";
  c.maxLevel = 3;
  auto first = Make(c);
  auto second = Make(c);
  EXPECT_EQ(reg->GetUnitById("twin"), second);
  first->TryUpgrade();
  second->TryUpgrade();
  EXPECT_EQ(save->SaveCount("balance/upgrades/unit_model_twin"), 2);  // one shared file

  reg->RegisterUnit(first);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "GameUnitRegister.RegisterUnit: unit \"twin\" is already registered!"));
  EXPECT_EQ(reg->GetUnitById("nope"), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "GameUnitRegister.GetUnitById: requested id \"nope\" is not registered!"));
  EXPECT_EQ(reg->GetUnitById(""), nullptr);
  EXPECT_TRUE(log->Contains("GameUnitRegister.GetUnitById: requested id cannot be empty!"));
  reg->RegisterUnit(std::make_shared<UnitModel::UnitModel>());
  ASSERT_FALSE(log->lines.empty());
  // The text ends in a hash code that can differ between runs, so just its beginning is compared:
  // rfind from position 0 finds the prefix there or not at all.
  EXPECT_EQ(log->lines.back().text.rfind("GameUnitRegister.RegisterUnit: unit id cannot be empty (UnitModel, hashcode ", 0), 0u);
}

TEST_F(GameUnitRegisterTest, RegisterGoingAwayStopsItsClock) {
  auto u = Make(LockedConfig("stall", 100));
  u->TryUpgrade();
  ASSERT_TRUE(reg->isTimerRunning());
  reg.reset();  // the game scene ends; the bridge lives on
  rt.RunSeconds(3);
  // 99 is the result of the tick at the start; three more would have made it 96.
  EXPECT_EQ(u->TimeToUnlock(), 99);
  rt.SendApplicationPause(true);  // no save through a dead register
}

// Loads the shipped collection through the binder. The units land in the register that the binder
// supplies, so the lookups go to that one and not to the fixture's `reg`.
TEST_F(GameUnitRegisterTest, LoadDefaultUnitModelsCommandMakesEveryShippedUnit) {
  engine::inject::InjectionBinder binder;
  binder.Bind<ZarvoApp::DataSaving::Api::ISaveService>().ToValue(std::static_pointer_cast<ZarvoApp::DataSaving::Api::ISaveService>(save));
  binder.Bind<ZarvoApp::EngineBridge::Api::IEngineApi>().ToValue(std::static_pointer_cast<ZarvoApp::EngineBridge::Api::IEngineApi>(bridge));
  Binding::UpgradeSystemBinder("UnitConfigCollection").BindInjections(binder);
  EXPECT_EQ(*binder.GetInstance<std::string>("UnitConfigAsset"), "UnitConfigCollection");

  Binding::LoadDefaultUnitModelsCommand command;
  binder.Inject(command);
  command.Execute();
  auto collection = engine::Resources::Load<ZarvoApp::Balance::Impl::Default::UnitModel::ConfigAsset::UnitConfigCollection>("UnitConfigCollection");
  ASSERT_NE(collection, nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "LoadDefaultUnitModelsCommand: " +
                                                        std::to_string(collection->Get().size()) + " unit models loaded."));
  auto registered = binder.GetInstance<Register::IGameUnitRegister>();
  for (auto& asset : collection->Get()) {
    auto unit = registered->GetUnitById(asset->Get().id);
    ASSERT_NE(unit, nullptr) << asset->Get().id;
    // The fake store holds no files, so a unit starts at its configured initial level. A unit
    // configured without prices would have a null cost.
    EXPECT_EQ(unit->Level(), asset->Get().initialLevel);
    EXPECT_NE(unit->Cost(), nullptr) << asset->Get().id;
  }
  EXPECT_TRUE(save->saves.empty());

  Binding::LoadUnitModelsAssetCommand missing("Balance/NoSuchCollection");
  binder.Inject(missing);
  missing.Execute();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "LoadUnitModelsAssetCommand: couldn't load UnitConfigCollection asset from Resources folder at "
                            "path \"Balance/NoSuchCollection\". Make sure you have this asset created."));
}

}  // namespace

namespace {

// What a saved unit file turns into, and what the log says about it.
TEST(UnitModelFactoryTest, SavedFileCases) {
  balance_test::SetUpBalanceTypes();
  struct Case {
    const char* name;
    const char* file;
    // The initial level is 1 and no file here holds a saved level of 1, so an expected 1 means
    // that the unit started anew.
    int32_t level;
    const char* warning;  // null: no warning at all
  };
  const Case cases[] = {
      {"saved level", R"({"_level":3,"Id":"stall","LockStatus":3,"TimeToUnlock":0})", 3, nullptr},
      {"no id member: the file still is this unit's", R"({"_level":2})", 2, nullptr},
      {"another unit's id", R"({"_level":2,"Id":"other"})", 2,
       "UnitModelFactory.Get: saved unit \"stall\" names id \"other\", keeping \"stall\"."},
      {"no level", R"({"Id":"stall"})", 1, "UnitModelFactory.Get: saved unit \"stall\" has no valid \"_level\", starting it anew."},
      {"null", "null", 1, "UnitModelFactory.Get: saved unit \"stall\" holds no data, starting it anew."},
      {"a level past the top", R"({"_level":2147483647,"Id":"stall","LockStatus":3,"TimeToUnlock":0})", 1,
       "balance/upgrades/unit_model_stall: field '_level': 2147483647 is outside [0, 5] (0 to maxLevel); the unit starts "
       "anew at its initial level 1"},
      {"one level past the top", R"({"_level":6})", 1,
       "balance/upgrades/unit_model_stall: field '_level': 6 is outside [0, 5] (0 to maxLevel); the unit starts anew at "
       "its initial level 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    balance_test::FakeSaveService save;
    save.files["balance/upgrades/unit_model_stall"] = c.file;
    Config::UnitConfig config;
    config.id = "stall";
    config.initialLevel = 1;
    config.maxLevel = 5;
    // One capture per case, so the count below takes in this case's warnings alone.
    engine::ScopedLogCapture log;
    auto u = UnitModelFactory::Get(config, &save, balance_test::CostCurrencies());
    EXPECT_EQ(u->Id(), "stall");
    EXPECT_EQ(u->Level(), c.level);
    int warnings = 0;
    for (auto& l : log->lines) warnings += l.level == engine::LogLevel::Warning;
    if (c.warning) {
      EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.warning)) << log->Dump();
      // Exactly one: a refused file must not bring a second complaint.
      EXPECT_EQ(warnings, 1) << log->Dump();
    } else {
      EXPECT_EQ(warnings, 0) << log->Dump();
    }
  }
}

}  // namespace
