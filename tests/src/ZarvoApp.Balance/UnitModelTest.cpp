/*
 * Tests a unit's level, price, refund and locks against a balance of soft and hard currency, with
 * saves going to a fake store. The factory builds a unit from its configuration and saved file,
 * and the register writes that file when the level changes or an unlock starts. Buying takes the
 * current price from the balance and raises the level, or, at a locked level, pays and starts the
 * wait. Observers attached after registration record the order of the notifications and the saves
 * made by then. The register gets no engine bridge here, and the tests move unlocks on by skipping
 * them, not by running time.
 */
#include "BalanceTestSupport.h"

#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/GameUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModelFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace ZarvoApp::Balance::Impl::Default;
using namespace ZarvoApp::Balance::Impl::Default::UnitModel;
using Config::UnitConfig;
using Config::UnitCostSeriesConfig;
using ZarvoApp::Balance::UpgradeSystem::Api::Display::IUnitDisplayData;
using ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel;
using ZarvoApp::Balance::UpgradeSystem::Api::Product::IUnitProduct;
using ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCost;
using ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::IUnlockableUnit;
using ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::LockStatuses;
using ZarvoApp::Utils::MakeObserver;

// With the plus method the price at level n is s + t * n: 100 and 50 give 100, 150, 200.
UnitCostSeriesConfig Series(const std::string& type, double s, double t, Common::ValueCalcMethod m = Common::ValueCalcMethod::plus) {
  UnitCostSeriesConfig c;
  c.type = type;
  c.startValue = s;
  c.valueStep = t;
  c.valueMethod = m;
  return c;
}

UnitConfig GrillConfig() {
  UnitConfig c;
  c.id = "grill";
  c.initialLevel = 0;
  c.maxLevel = 3;
  c.name = "Grill";
  // {0} is the level and {1} the ability, which grows from level 1 on: 10 at level 1, 15 at level
  // 2. At level 0 the text already shows level 1.
  c.description = "Level {0}: {1} patties";
  c.image = "Sprites/Units/kitchen_grill";
  c.cost.calculated = {Series("soft", 100, 50)};
  c.isDowngradable = true;
  // A flat 40 differs from the prices of 100, 150 and 200, so a mix-up of refund and price would
  // show in the amounts.
  c.refund.calculated = {Series("soft", 40, 0, Common::ValueCalcMethod::none)};
  c.abilityStartValue = 10;
  c.abilityStep = 5;
  c.abilityMethod = Common::ValueCalcMethod::plus;
  return c;
}

class UnitModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    balance_test::SetUpBalanceTypes();
    save = std::make_shared<balance_test::FakeSaveService>();
    balance = std::make_shared<Currency::CurrencyBalance>(save);
    soft = std::make_shared<Currency::SoftCurrency>(1000);
    hard = std::make_shared<Currency::HardCurrency>(100);
    // Soft goes in first: a later test takes Balance()[0] to be the soft currency.
    balance->Register(soft);
    balance->Register(hard);
    reg = std::make_shared<Register::GameUnitRegister>();
    reg->SaveService = save;
    reg->PostConstruct();
  }
  // Registers the unit before a test can call Record on it, so the register's observers run first.
  // That order is why the save counts in the events include the save of the same change.
  std::shared_ptr<UnitModel::UnitModel> Make(const UnitConfig& c) {
    auto u = UnitModelFactory::Get(c, save.get(), balance_test::CostCurrencies());
    reg->RegisterUnit(u);
    return u;
  }
  // Turns the unit's notifications into lines of text in `events`. The save count is read during
  // the level change and from the grill's file, so it means something just for a unit with that
  // id.
  void Record(UnitModel::UnitModel& u) {
    u.OnCostChange().Add(MakeObserver<IUnitProduct&, std::shared_ptr<IUpgradeCost>>([this](IUnitProduct&, std::shared_ptr<IUpgradeCost> c) {
      // Shows the first price entry; a null cost and an empty one both read as "none".
      events.push_back("cost " + (c && !c->Value().empty() ? engine::Str::ToString(c->Value()[0]->Amount()) : std::string("none")));
    }));
    u.OnNameChange().Add(MakeObserver<IUnitDisplayData&, const std::string&>([this](IUnitDisplayData&, const std::string& s) { events.push_back("name " + s); }));
    u.OnDescriptionChange().Add(MakeObserver<IUnitDisplayData&, const std::string&>([this](IUnitDisplayData&, const std::string& s) { events.push_back("description " + s); }));
    u.OnImageSourceChange().Add(MakeObserver<IUnitDisplayData&, const std::string&>([this](IUnitDisplayData&, const std::string& s) { events.push_back("image " + s); }));
    u.OnLevelChange().Add(MakeObserver<IUnitLevel&, int32_t>([this](IUnitLevel&, int32_t l) {
      events.push_back("level " + std::to_string(l) + " saved " + std::to_string(save->SaveCount("balance/upgrades/unit_model_grill")));
    }));
    u.OnUnlockStarted().Add(MakeObserver<IUnlockableUnit&>([this](IUnlockableUnit&) { events.push_back("unlock started"); }));
    u.OnUnlockFinished().Add(MakeObserver<IUnlockableUnit&>([this](IUnlockableUnit&) { events.push_back("unlock finished"); }));
  }
  auto& Balance() { return balance->GetUpgradeCurrencies(); }

  engine::ScopedLogCapture log;
  std::shared_ptr<balance_test::FakeSaveService> save;
  std::shared_ptr<Currency::CurrencyBalance> balance;
  std::shared_ptr<Currency::SoftCurrency> soft;
  std::shared_ptr<Currency::HardCurrency> hard;
  std::shared_ptr<Register::GameUnitRegister> reg;
  std::vector<std::string> events;
};

// The money through the test: 1000 - 100 at level 0 is 900, - 150 at level 1 is 750, + 40 for the
// sale is 790.
TEST_F(UnitModelTest, BuyUpgradeSellDowngradeNotifyInOrderAndSave) {
  auto u = Make(GrillConfig());
  Record(*u);
  EXPECT_EQ(u->Level(), 0);
  EXPECT_TRUE(save->saves.empty()) << "a new unit is not saved until it changes";
  EXPECT_EQ(u->Description(), "Level 1: 10 patties") << "not bought yet: what buying it gives";

  ASSERT_TRUE(u->TryBuy(Balance()));
  EXPECT_EQ(soft->Amount(), 900);
  // The register saves from OnLevelChange (subscribed first), after the display notifications.
  EXPECT_THAT(events, ::testing::ElementsAre("cost 150", "name Grill", "description Level 1: 10 patties",
                                             "image Sprites/Units/kitchen_grill", "level 1 saved 1"));
  EXPECT_EQ(save->files["balance/upgrades/unit_model_grill"], R"({"_level":1,"Id":"grill","LockStatus":3,"TimeToUnlock":0.0,"UnlockEndsAt":0.0})");

  ASSERT_TRUE(u->TryBuy(Balance()));
  EXPECT_EQ(soft->Amount(), 750);
  EXPECT_EQ(u->Description(), "Level 2: 15 patties");

  events.clear();
  ASSERT_TRUE(u->TrySell(Balance()));  // refund of level 2, then level 1
  EXPECT_EQ(soft->Amount(), 790);
  EXPECT_EQ(u->Level(), 1);
  // Two purchases and this sale make three saves.
  EXPECT_EQ(events.back(), "level 1 saved 3");
  // Down to level 0, where a further downgrade and a sale are both refused.
  ASSERT_TRUE(u->TryDowngrade());
  EXPECT_FALSE(u->TryDowngrade());
  EXPECT_FALSE(u->TrySell(Balance()));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "UnitModel.TrySell: cannot sell unit (id grill)"));

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(u->TryUpgrade());
  EXPECT_TRUE(u->IsMaxLevel());
  // Taken at the top level, where a refused upgrade or purchase must leave the file and the money
  // alone.
  const size_t before = save->saves.size();
  EXPECT_FALSE(u->TryUpgrade());
  const double money = soft->Amount();
  EXPECT_FALSE(u->TryBuy(Balance()));  // nothing is paid for a level that cannot come
  EXPECT_EQ(soft->Amount(), money);
  EXPECT_EQ(save->saves.size(), before);

  soft->ForceSetAmount(10);
  // One level down, to 2, so that the refusal comes from the price of 200 against 10 soft and not
  // from the top level.
  u->TryDowngrade();
  EXPECT_FALSE(u->CanBuy(Balance()));
  EXPECT_FALSE(u->TryBuy(Balance()));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "UnitModel.TryBuy: not enough balance to buy unit (id grill)"));
}

TEST_F(UnitModelTest, PricesWithoutCostZeroFiguresAndRepeatedCurrencies) {
  UnitConfig free = GrillConfig();
  free.id = "free";
  free.cost.calculated.clear();
  auto f = Make(free);
  // An empty price list gives a null Cost, which counts as free, so callers must check it before
  // reading a price.
  EXPECT_EQ(f->Cost(), nullptr);
  EXPECT_TRUE(f->CanBuy(Balance()));
  EXPECT_TRUE(f->TryBuy(Balance()));
  EXPECT_EQ(f->Level(), 1);
  EXPECT_EQ(soft->Amount(), 1000);

  // 100 soft and 0 hard against exactly 100 soft: affordable; the zero figure is skipped.
  UnitConfig exact = GrillConfig();
  exact.id = "exact";
  exact.cost.calculated = {Series("soft", 100, 0), Series("hard", 0, 0)};
  auto e = Make(exact);
  soft->SetAmount(100);
  ASSERT_TRUE(e->TryBuy(Balance()));
  EXPECT_EQ(soft->Amount(), 0);
  EXPECT_EQ(hard->Amount(), 100);
  EXPECT_TRUE(log->Contains("UnitModel.TryBuy: cost currency \"hard\" has zero Amount, unit purchase will not affect "
                            "\"hard\" currency balance (unit id exact)"));
  // ... but the hard currency must still be in the balance list.
  ZarvoApp::Balance::UpgradeSystem::Api::Product::UpgradeCurrencyList softOnly{Balance()[0]};
  // Enough soft for the price of 100, so the missing hard entry is what causes the refusal, even
  // with a figure of 0.
  soft->SetAmount(500);
  EXPECT_FALSE(e->CanBuy(softOnly));

  // Two soft series of 100 against 150: each entry alone is covered, their sum is not. Nothing
  // is paid and the level stays (paying the first entry and then raising the level anyway gave
  // the level for 100).
  UnitConfig twice = GrillConfig();
  twice.id = "twice";
  twice.cost.calculated = {Series("soft", 100, 0), Series("soft", 100, 0)};
  auto t = Make(twice);
  soft->SetAmount(150);
  // Counted after the amount is set, so that the setting itself cannot change the result.
  const int softSaves = save->SaveCount("balance/currency/soft");
  EXPECT_FALSE(t->CanBuy(Balance()));
  EXPECT_FALSE(t->TryBuy(Balance()));
  EXPECT_EQ(soft->Amount(), 150);
  EXPECT_EQ(t->Level(), 0);
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), softSaves) << "a refused purchase must not touch the balance";
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "UnitModel.TryBuy: not enough balance to buy unit (id twice)"));
  // With the whole 200 there, it is paid in one write of the currency.
  soft->SetAmount(200);
  const int before = save->SaveCount("balance/currency/soft");
  EXPECT_TRUE(t->CanBuy(Balance()));
  EXPECT_TRUE(t->TryBuy(Balance()));
  EXPECT_EQ(soft->Amount(), 0);
  EXPECT_EQ(t->Level(), 1);
  // The two entries are charged as one sum of 200; charging them one by one would write the
  // currency twice.
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), before + 1);
}

TEST_F(UnitModelTest, LockedLevelPaysTheUnlockPriceAndStartsTheUnlock) {
  UnitConfig c = GrillConfig();
  // The members are level, waiting time and price. The first lock given for a level wins, so the 5
  // s one at level 1 is dropped. Level 0 has none, so the unit starts out unlocked with zero
  // times.
  c.unitLocks = {{1, 60, {{"soft", 500}}}, {1, 5, {}}, {2, 30, {}}};
  auto u = Make(c);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "UnitLockProvider.ctor: unit lock (level: 1, unlockTime: 5, unlockCost: []) at level 1 "
                            "conflicts with existing (level: 1, unlockTime: 60, unlockCost: [soft 500])! Skipping duplicate..."));
  EXPECT_FALSE(u->IsUnlockable());
  EXPECT_EQ(u->LockStatus(), LockStatuses::Unlocked);
  EXPECT_EQ(u->UnlockTime(), 0);
  EXPECT_EQ(u->TimeToUnlock(), 0);
  ASSERT_TRUE(u->TryBuy(Balance()));  // level 0 has no lock: 100 soft
  // Recording starts after the first purchase, so its notifications are not in `events`.
  Record(*u);
  EXPECT_EQ(u->LockStatus(), LockStatuses::Locked);
  // While the level is locked, the cost is the unlock price of 500 and not the level price of 150.
  EXPECT_EQ(u->Cost()->Value()[0]->Amount(), 500);

  EXPECT_FALSE(u->TrySkipUnlock());
  EXPECT_TRUE(log->Contains("UnitModel.TrySkipUnlock: model grill LockStatus must be \"InProgress\" to skip unlock (current: Locked)"));
  // 900 - 500 leaves 400. False tells that the level did not rise, not that nothing was paid.
  EXPECT_FALSE(u->TryBuy(Balance()));  // pays and starts, the level stays
  EXPECT_EQ(soft->Amount(), 400);
  EXPECT_EQ(u->Level(), 1);
  EXPECT_EQ(u->LockStatus(), LockStatuses::InProgress);
  // Still the full time: the first tick that a register with a bridge gives at the start does not
  // come here.
  EXPECT_EQ(u->TimeToUnlock(), 60);
  EXPECT_THAT(events, ::testing::ElementsAre("unlock started"));
  EXPECT_TRUE(log->Contains("UnitModel.TryUpgrade.TryUpgrade: upgrade grill is locked, time to unlock: 60 sec"));
  // A running unlock must not be paid for twice, so buying is refused until it ends.
  EXPECT_FALSE(u->CanBuy(Balance()));
  EXPECT_FALSE(u->TryBuy(Balance()));
  EXPECT_FALSE(u->TryUpgrade());
  EXPECT_EQ(soft->Amount(), 400);

  events.clear();
  EXPECT_TRUE(u->TrySkipUnlock());  // finished before the level change
  EXPECT_EQ(u->Level(), 2);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "unlock finished");
  // The three saves are the purchase of level 1, the start of the unlock and level 2.
  EXPECT_EQ(events.back(), "level 2 saved 3") << "saved at the level change and when the unlock started";

  // Level 2's lock has no price: starting it charges the level cost (100 + 50 * 2).
  EXPECT_EQ(u->Cost()->Value()[0]->Amount(), 200);
  EXPECT_FALSE(u->TryBuy(Balance()));
  EXPECT_EQ(soft->Amount(), 200);
  EXPECT_EQ(u->LockStatus(), LockStatuses::InProgress);

  // A lock keeps its state: back at level 1 it does not block again.
  u->TryDowngrade();
  EXPECT_EQ(u->LockStatus(), LockStatuses::Unlocked);
  EXPECT_TRUE(u->TryUpgrade());
}

// The units are not registered here, so the checks see the state just as the factory made it from
// the file.
TEST_F(UnitModelTest, SavedFilesRestoreTheLevelAndTheUnlockOrFallBack) {
  UnitConfig c = GrillConfig();
  c.unitLocks = {{2, 30, {}}};
  // LockStatus 2 is InProgress. The saved 45 s exceed the configured 30, so the total wait is
  // raised to 45 and the time left does not pass it.
  save->files["balance/upgrades/unit_model_grill"] = R"({"_level":2,"Id":"grill","LockStatus":2,"TimeToUnlock":45})";
  auto u = UnitModelFactory::Get(c, save.get(), balance_test::CostCurrencies());
  EXPECT_EQ(u->Level(), 2);
  EXPECT_EQ(u->LockStatus(), LockStatuses::InProgress);
  EXPECT_EQ(u->TimeToUnlock(), 45);
  EXPECT_EQ(u->UnlockTime(), 45);  // grows to the saved remaining time

  // The status follows from the level that comes out: level 2 has a lock and level 0 has none. A
  // unit started anew therefore reads Unlocked, and one that keeps level 2 without a usable status
  // reads Locked.
  struct Case {
    const char* file;
    int32_t level;
    LockStatuses status;
  };
  Case cases[] = {
      {R"({"Id":"grill","LockStatus":2,"TimeToUnlock":5})", 0, LockStatuses::Unlocked},  // no "_level": a new unit
      {R"({"_level":2,"Id":"other"})", 2, LockStatuses::Locked},                          // the id stays the config's
      {R"({"_level":2,"Id":"grill","LockStatus":9,"TimeToUnlock":5})", 2, LockStatuses::Locked},
      {R"({"_level":7,"Id":"grill"})", 0, LockStatuses::Unlocked},  // above the maximum: refused, a new unit
      {"null", 0, LockStatuses::Unlocked},
      {"{broken", 0, LockStatuses::Unlocked},
  };
  for (auto& k : cases) {
    // Replaced before the factory call, which reads the file while it builds the unit.
    save->files["balance/upgrades/unit_model_grill"] = k.file;
    auto m = UnitModelFactory::Get(c, save.get(), balance_test::CostCurrencies());
    EXPECT_EQ(m->Id(), "grill") << k.file;
    EXPECT_EQ(m->Level(), k.level) << k.file;
    EXPECT_EQ(m->LockStatus(), k.status) << k.file;
  }
}

}  // namespace
