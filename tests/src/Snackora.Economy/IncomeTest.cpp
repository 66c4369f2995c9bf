// The income formula, and the income and the earnings while away in the real game scene: the
// payout follows purchases as the shipped formula says, and a start after a time away offers the
// capped earnings once.
#include "Economics/ProfitCalculator.h"
#include "Snackora.Economy/Api/AwayEarnings.h"
#include "Game.Core.Public/UI/SimpleWindowShading.h"
#include "Snackora.Economy/Api/AwayEarningsPopup.h"
#include "Snackora.Economy/Api/IncomeConfig.h"
#include "Snackora.Economy/Api/PayoutLabel.h"
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/CurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/IGameUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <typeindex>
#include <unistd.h>
#include <vector>

namespace {

using namespace Snackora::Economy;
namespace Units = ZarvoApp::Balance::Impl::Default::UnitModel;

// Tills allow 5 customers per till, seats allow 10 plus 1 per chair, each car adds half a
// customer, and a ticket costs 100 plus 10 per plant. The till is named again in the ticket with
// weight 0, which gives UnitsOf a repeated name to handle.
void SmallFormula(IncomeConfig& c) {
  c.passengers.limits = {{"tills", 0, {{"till", 5}}}, {"seats", 10, {{"chairs", 1}}}};
  c.passengers.extras = {{"car", 0.5}};
  c.ticket = {100, {{"plant", 10}, {"till", 0}}};
}

TEST(IncomeFormulaTest, CustomersAreTheLeastLimitPlusExtrasAndTheTicketAddsUp) {
  IncomeConfig c;
  SmallFormula(c);
  struct Case {
    const char* name;
    std::map<std::string, double> abilities;
    int customers;
    double ticket;
  };
  const Case cases[] = {
      {"tills 10 < seats 14", {{"till", 2}, {"chairs", 4}}, 10, 100},
      {"the seats bound", {{"till", 4}, {"chairs", 4}}, 14, 100},
      {"14 + 1.5 by car rounds half up", {{"till", 4}, {"chairs", 4}, {"car", 3}}, 16, 100},
      {"chairs not bought: their base of 10", {{"till", 2}, {"plant", 4}}, 10, 140},
      {"nothing bought", {}, 0, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto ability = [&](const std::string& id) { return k.abilities.count(id) ? k.abilities.at(id) : 0.0; };
    IncomeFigures f = EvaluateIncome(c, ability);
    EXPECT_EQ(f.customers, k.customers);
    EXPECT_DOUBLE_EQ(f.ticketPrice, k.ticket);
  }
  EXPECT_EQ(UnitsOf(c), (std::vector<std::string>{"till", "chairs", "car", "plant"}));
}

TEST(IncomeFormulaTest, TheAdviceNamesTheLimitThatHoldsAndThePurchaseThatRaisesTheIncomeMost) {
  IncomeConfig c;
  SmallFormula(c);
  c.passengers.limits[0].advice = "Tills limit your customers: {0} a minute";
  struct Case {
    std::map<std::string, double> abilities, next;
    std::string text, best;
  };
  const Case cases[] = {
      // tills 10 hold: a till's next level (+5 customers at 100) beats a plant's (+10 on 10 customers)
      {{{"till", 2}, {"chairs", 4}, {"plant", 2}}, {{"till", 3}, {"chairs", 6}, {"plant", 4}},
       "Tills limit your customers: 10 a minute", "till"},
      // seats hold (the name's text): more tills earn nothing, more chairs and a plant do
      {{{"till", 4}, {"chairs", 4}}, {{"till", 5}, {"chairs", 6}, {"plant", 2}}, "Seats limit your customers: 14 a minute", "plant"},
      {{{"till", 4}, {"chairs", 4}}, {{"till", 5}, {"chairs", 6}}, "Seats limit your customers: 14 a minute", "chairs"},
      // everything at its highest level: nothing to recommend, and no limit named that cannot rise
      {{{"till", 2}, {"chairs", 4}}, {}, "", ""},
      // the seats hold and every chair is at its top: the limit is not named, though a plant still pays
      {{{"till", 4}, {"chairs", 4}}, {{"till", 5}, {"plant", 2}}, "", "plant"},
  };
  for (const Case& k : cases) {
    auto now = [&](const std::string& id) { return k.abilities.count(id) ? k.abilities.at(id) : 0.0; };
    auto next = [&](const std::string& id) { return k.next.count(id) ? k.next.at(id) : now(id); };
    IncomeAdvice a = AdviseIncome(c, now, next);
    EXPECT_EQ(a.limitText, k.text);
    EXPECT_EQ(a.bestUnit, k.best) << k.text;
    EXPECT_EQ(a.bestGain > 0.0, !k.best.empty());
  }
}

TEST(IncomeFormulaTest, TheAdviceCountsTheCoinsThePayoutThenPays) {
  // Paid every 3 s in whole tens: 10 customers at 104 make 1040 a minute, 52 a payout, paid as 50.
  IncomeConfig c;
  SmallFormula(c);
  auto paid = [](double coinsAMinute) { return Economics::ProfitCalculator::PayoutFor(coinsAMinute, 3.0f) * 20.0; };
  const std::map<std::string, double> abilities{{"till", 2}, {"chairs", 4}, {"plant", 0.4}};
  auto now = [&](const std::string& id) { return abilities.count(id) ? abilities.at(id) : 0.0; };
  struct Case {
    const char* name;
    std::map<std::string, double> next;
    std::string best;
    double gain;
  };
  const Case cases[] = {
      // a plant to 1.0: 1100 a minute, 55 a payout paid as 60 (halves to even): +200, not +60
      {"a plant raise paid in tens", {{"plant", 1.0}}, "plant", 200},
      // a plant to 0.6: 1060 a minute, 53 a payout, still paid as 50: nothing to gain
      {"a raise the rounding swallows", {{"plant", 0.6}}, "", 0},
      // a till to 3 (14 customers, the seats): 1456 a minute, 72.8 paid as 70: +400, not +416
      {"a till", {{"till", 3}, {"plant", 0.6}}, "till", 400},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto next = [&](const std::string& id) { return k.next.count(id) ? k.next.at(id) : now(id); };
    IncomeAdvice a = AdviseIncome(c, now, next, paid);
    EXPECT_EQ(a.bestUnit, k.best);
    EXPECT_DOUBLE_EQ(a.bestGain, k.gain);
    EXPECT_DOUBLE_EQ(a.GainOf(k.best.empty() ? "plant" : k.best), k.gain);
  }
  // Without a payout rule the raise is the formula's own.
  IncomeAdvice raw = AdviseIncome(c, now, [&](const std::string& id) { return id == "plant" ? 1.0 : now(id); });
  EXPECT_NEAR(raw.GainOf("plant"), 60, 1e-9);
}

TEST(IncomeFormulaTest, AFormulaThatGoesNegativePaysNothing) {
  IncomeConfig c;
  // A limit without units is just its base, so the least limit here is -5 and the ticket comes to
  // -20. Each figure is raised to 0 on its own; otherwise two negative figures would multiply to a
  // positive income.
  c.passengers.limits = {{"broken", -5, {}}};
  c.ticket = {-20, {}};
  IncomeFigures f = EvaluateIncome(c, [](const std::string&) { return 0.0; });
  EXPECT_EQ(f.customers, 0);
  EXPECT_EQ(f.ticketPrice, 0.0);
}

/// The game from its start sequence, on a data folder that may hold a session clock record.
class EconomyInTheGameTest : public spine_test::GameStartTest {
 protected:
  void Start(std::optional<double> lastSeenAgo = std::nullopt, double pending = 0.0) {
    AwayEarnings::Clock = [this] { return now; };
    if (lastSeenAgo) {
      std::filesystem::create_directories(data.dir / "General");
      std::ofstream(data.dir / "General/session_clock.data")
          << "{\"LastSeen\":" << std::to_string(now - *lastSeenAgo) << ",\"Pending\":" << pending << "}";
    }
    ASSERT_TRUE(StartGame()) << log->Dump();
    income = engine::Object::FindObjectOfType<RestaurantIncome>();
    away = engine::Object::FindObjectOfType<AwayEarnings>();
    ASSERT_TRUE(income && away && income->_profitCalculator) << log->Dump();
  }
  void TearDown() override {
    AwayEarnings::Clock = [] {
      return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
  }
  template <class T>
  std::shared_ptr<T> Get() {
    return spine_test::Bound<T>();
  }
  std::shared_ptr<Units::UnitModel> Unit(const std::string& id) {
    auto r = Get<Units::Register::IGameUnitRegister>();
    return r ? r->GetUnitById(id) : nullptr;
  }
  std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency> soft() {
    auto b = Get<ZarvoApp::Balance::Currency::Api::ICurrencyBalance>();
    return b ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*b) : nullptr;
  }
  double Soft() { return soft()->Amount(); }
  float Payout() { return income->_profitCalculator->Payout(); }
  /// The payout the shipped formula gives for the units' current abilities.
  float Expected() {
    IncomeFigures f = EvaluateIncome(*income->_config, [this](const std::string& id) {
      auto u = Unit(id);
      return u ? u->Ability() : 0.0;
    });
    Economics::ProfitCalculator c;
    c._interval = income->_profitCalculator->_interval;
    c._ticketPrice = f.ticketPrice;
    c._passengerCount = f.customers;
    return c.Payout();
  }
  /// Buys the unit's next level through the unit model, with just enough soft currency.
  bool Buy(const std::string& id) {
    auto u = Unit(id);
    auto cost = u->Cost();
    const double price = cost && !cost->Value().empty() ? cost->Value().front()->Amount() : 0.0;
    soft()->SetAmount(Soft() + price);
    auto balance = Get<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance>();
    return u->TryBuy(balance->GetUpgradeCurrencies());
  }

  double now = 1.8e9;
  RestaurantIncome* income = nullptr;
  AwayEarnings* away = nullptr;
};

TEST_F(EconomyInTheGameTest, ThePayoutFollowsPurchasesAsTheFormulaSays) {
  Start();
  // Level 1 till, bathroom and drive-in: 10 customers a minute and 3 more by car, at 200 + 15
  // for the bathroom: 140 every 3 s (paid in whole tens).
  EXPECT_EQ(Payout(), 140.0f);
  // The 13 customers at 215 make 2795 a minute, or 139.75 in 3 s, which rounds to the 140 above.
  EXPECT_EQ(Payout(), Expected());
  ASSERT_TRUE(Buy("counter_main"));
  EXPECT_EQ(Unit("counter_main")->Level(), 2);
  EXPECT_EQ(Payout(), 160.0f) << "15 at the tills, but the kitchen serves 12 (and 3 by car)";
  EXPECT_EQ(Payout(), Expected());
  // This raises the tills from 15 to 20, but the least limit is still the kitchen's 12. With 3
  // more by car, 15 customers at 215 give 161.25 in 3 s, paid as 160.
  ASSERT_TRUE(Buy("counter_main"));
  EXPECT_EQ(Payout(), 160.0f) << "the kitchen still holds it";
  // The kitchen's limit rises from 12 to 15, so the 14 seats become the least. With 3 by car that
  // is 17 customers, and 17 at 215 give 182.75 in 3 s, paid as 180.
  ASSERT_TRUE(Buy("kitchen_grill"));
  EXPECT_EQ(Payout(), 180.0f) << "now the 14 seats are the limit";
  EXPECT_EQ(Payout(), Expected());
  EXPECT_TRUE(log->Contains("RestaurantIncome.Apply: 17 customers a minute (tills 20, seats 14, kitchen 15) at 215 each: 180 every 3 s."));
  // A unit bought from level 0 raises the ticket price.
  ASSERT_TRUE(Buy("decoration_plants"));
  EXPECT_EQ(Payout(), Expected());
  // Expected follows the same abilities as the payout, so this separate check is what shows that
  // the plants really raised it.
  EXPECT_GT(Payout(), 180.0f);

  // The payouts land in the soft currency, and the label rises with each.
  auto* label = engine::Object::FindObjectOfType<PayoutLabel>();
  ASSERT_TRUE(label && label->_text);
  const double before = Soft();
  // Slightly longer than the 3 s interval, so one payout falls inside it. The difference must
  // equal a single payout, so a missing or a second one would fail the test.
  rt.RunSeconds(3.05);
  EXPECT_DOUBLE_EQ(Soft() - before, Payout());
  EXPECT_TRUE(label->rising());
  EXPECT_EQ(label->_text->text(), "+" + engine::Str::ToString(static_cast<double>(Payout())));
}

TEST_F(EconomyInTheGameTest, AStartAfterThreeHoursAwayOffersTheCappedEarningsOnce) {
  Start(3 * 3600.0);
  // Two hours at 140 every 3 s.
  EXPECT_DOUBLE_EQ(away->pending(), 336000.0);
  EXPECT_TRUE(log->Contains("AwayEarnings.ExtendedStart: away 10800 s, counted as the cap of 7200 s."));
  rt.RunSeconds(1.0);
  auto* popup = engine::Object::FindObjectOfType<AwayEarningsPopup>();
  ASSERT_TRUE(popup && popup->_amountText && popup->_collectButton) << "the pop-up is open";
  EXPECT_EQ(popup->_amountText->text(), "You were away 3 h.\nYour restaurant earned 336K\nin its first 2 h.") << "paid up to the cap, and it says so";
  // The record already says the session began now: a restart would not count the time again.
  auto saved = engine::FileSystem::ReadFile((data.dir / "General/session_clock.data").string());
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("\"Pending\":336000"), std::string::npos) << *saved;
  EXPECT_NE(saved->find("1800000000"), std::string::npos) << *saved;

  // A tap beside the pop-up (on the shading) neither closes it nor loses the earnings.
  int shadings = 0;
  for (auto* shading : engine::Object::FindObjectsOfType<Game::Core::Public::UI::SimpleWindowShading>()) {
    shading->OnClick.Invoke();
    ++shadings;
  }
  ASSERT_GT(shadings, 0);
  rt.RunSeconds(1.0);
  ASSERT_EQ(engine::Object::FindObjectOfType<AwayEarningsPopup>(), popup) << "still open";
  EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
  EXPECT_DOUBLE_EQ(away->pending(), 336000.0);

  const double before = Soft();
  popup->_collectButton->Press();
  EXPECT_DOUBLE_EQ(Soft(), before + 336000.0);
  EXPECT_DOUBLE_EQ(away->pending(), 0.0);
  EXPECT_TRUE(log->Contains("AwayEarnings.Collect: granted 336000 earned while away."));
  saved = engine::FileSystem::ReadFile((data.dir / "General/session_clock.data").string());
  EXPECT_NE(saved->find("\"Pending\":0"), std::string::npos) << *saved;
  EXPECT_FALSE(away->Collect()) << "nothing is granted twice";
  EXPECT_DOUBLE_EQ(Soft(), before + 336000.0);
}

TEST_F(EconomyInTheGameTest, TimeInTheBackgroundIsPaidOnReturnLessWhatTheGameKeptRunning) {
  Start();
  rt.RunSeconds(1.0);
  // A phone app or a hidden browser tab gets no frames while it is in the background.
  rt.SendApplicationPause(true);
  now += 3000.0;
  rt.SendApplicationPause(false);
  EXPECT_TRUE(log->Contains("AwayEarnings.Resume: away 3000 s, the restaurant earned 140000 (to collect: 140000).")) << log->Dump();
  EXPECT_DOUBLE_EQ(away->pending(), 140000.0);
  auto saved = engine::FileSystem::ReadFile((data.dir / "General/session_clock.data").string());
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("\"Pending\":140000"), std::string::npos) << "written before it is offered: " << *saved;
  rt.RunSeconds(1.0);
  auto* popup = engine::Object::FindObjectOfType<AwayEarningsPopup>();
  ASSERT_TRUE(popup && popup->_collectButton) << "offered in the pop-up";
  EXPECT_EQ(popup->_amountText->text(), "You were away 50 min.\nYour restaurant earned 140K.");
  // Away again before collecting: the open pop-up shows all that waits, which Collect then pays.
  rt.SendApplicationPause(true);
  now += 600.0;
  rt.SendApplicationPause(false);
  rt.RunSeconds(0.1);
  EXPECT_DOUBLE_EQ(away->pending(), 168000.0);
  EXPECT_EQ(popup->_amountText->text(), "While you were away, your restaurant earned 168K");
  const double before = Soft();
  popup->_collectButton->Press();
  EXPECT_DOUBLE_EQ(Soft(), before + 168000.0);

  // A minimised desktop window keeps playing: the time it ran is not paid again.
  rt.SendApplicationPause(true);
  rt.RunSeconds(100.0);
  now += 100.0;
  rt.SendApplicationPause(false);
  EXPECT_TRUE(log->Contains("AwayEarnings.Resume: away 0 s, less than 60 s: nothing earned.")) << log->Dump();
  EXPECT_DOUBLE_EQ(away->pending(), 0.0);
}

TEST_F(EconomyInTheGameTest, ARecordThatCannotBeWrittenOffersNothingSoNoStartPaysTheSameTimeTwice) {
  // A folder under the name of the record's temporary file: the record reads, but no save of it
  // can be made (as in a read-only folder, but also for a test run as root).
  const auto record = data.dir / "General/session_clock.data";
  std::filesystem::create_directories(engine::FileSystem::TemporaryNameFor(record, ::getpid()) + "/blocked");
  Start(3 * 3600.0, 700.0);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "AwayEarnings.ExtendedStart: the record of the time paid cannot be written; nothing is offered "
                            "this session (336700 waits for a start that can write it)."))
      << log->Dump();
  rt.RunSeconds(1.0);
  EXPECT_FALSE(engine::Object::FindObjectOfType<AwayEarningsPopup>()) << "no pop-up";
  EXPECT_DOUBLE_EQ(away->pending(), 700.0);
  EXPECT_FALSE(away->Collect()) << "what the record holds is not granted while the record cannot be cleared";
  EXPECT_DOUBLE_EQ(Soft(), 0.0);
}

TEST_F(EconomyInTheGameTest, ANegativeSavedFigureIsRefusedNotTakenOffTheEarnings) {
  Start(120.0, -5000.0);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "General/session_clock: field 'Pending': -5000 is outside [0, 1e15]; the default 0 is used."))
      << log->Dump();
  EXPECT_DOUBLE_EQ(away->pending(), 5600.0) << "the 40 payouts of the time away, nothing taken off";
}

/// Passes every call on to the game's save service and notes the saves and batches in order.
class RecordingSaveService : public ZarvoApp::DataSaving::Api::ISaveService {
 public:
  using ISaveService::Load;
  using ISaveService::Save;
  explicit RecordingSaveService(std::shared_ptr<ISaveService> inner) : _inner(std::move(inner)) {}
  bool Save(const ZarvoApp::DataSaving::Api::ISaveable& data) override {
    events.push_back("save " + data.GetPath());
    return _inner->Save(data);
  }
  bool Save(const std::string& path, const void* data, std::type_index type, bool isExplicit) override {
    events.push_back("save " + path);
    return _inner->Save(path, data, type, isExplicit);
  }
  bool Load(const std::string& path, std::shared_ptr<void>& data, std::type_index type, bool isExplicit) override {
    return _inner->Load(path, data, type, isExplicit);
  }
  void BeginBatch() override {
    events.push_back("begin");
    _inner->BeginBatch();
  }
  bool EndBatch() override {
    events.push_back("end");
    return _inner->EndBatch();
  }
  std::vector<std::string> events;

 private:
  std::shared_ptr<ISaveService> _inner;
};

TEST_F(EconomyInTheGameTest, CollectingWritesTheClearedRecordAndTheMoneyInOneBatch) {
  Start(3 * 3600.0);
  auto recording = std::make_shared<RecordingSaveService>(Get<ZarvoApp::DataSaving::Api::ISaveService>());
  away->SaveService = recording;
  auto balance = std::dynamic_pointer_cast<ZarvoApp::Balance::Impl::Default::Currency::CurrencyBalance>(
      Get<ZarvoApp::Balance::Currency::Api::ICurrencyBalance>());
  ASSERT_TRUE(balance);
  balance->SaveService = recording;
  ASSERT_TRUE(away->Collect());
  // A kill at any moment leaves both on disk or neither: never the money without the cleared
  // record (granted twice) nor the cleared record without the money (lost).
  EXPECT_EQ(recording->events,
            (std::vector<std::string>{"begin", "save General/session_clock", "save balance/currency/soft", "end"}));
  EXPECT_NE(engine::FileSystem::ReadFile(data.dir / "General/session_clock.data")->find("\"Pending\":0"), std::string::npos);
  EXPECT_NE(engine::FileSystem::ReadFile(data.dir / "balance/currency/soft.data")->find("336000"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(data.dir / "save_batch.journal"));
}

TEST_F(EconomyInTheGameTest, EarningsNotCollectedWaitAndAddUp) {
  // An absence of 120 s lies above the 60 s minimum and below the 7200 s cap, so it is counted in
  // full.
  Start(120.0, 500.0);
  // 120 s are 40 payouts of 140, on top of the 500 still waiting.
  EXPECT_DOUBLE_EQ(away->earnedAtStart(), 5600.0);
  EXPECT_DOUBLE_EQ(away->pending(), 6100.0);
}

// One absence that earns nothing: how many seconds ago the last session ended, negative if the
// record lies in the future, and the log line that must explain it.
struct NothingEarned {
  double ago;
  const char* line;
};
// GoogleTest finds this through the parameter's type and prints it in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const NothingEarned& c, std::ostream* os) { *os << "away " << c.ago << " s"; }

class AwayWithoutEarningsTest : public EconomyInTheGameTest, public ::testing::WithParamInterface<NothingEarned> {};

TEST_P(AwayWithoutEarningsTest, EarnsNothingAndSaysWhy) {
  Start(GetParam().ago);
  EXPECT_DOUBLE_EQ(away->pending(), 0.0);
  EXPECT_TRUE(log->Contains(GetParam().line)) << log->Dump();
  // The capped-earnings test sees its pop-up after the same second, so finding none here means
  // that it was not opened.
  rt.RunSeconds(1.0);
  EXPECT_FALSE(engine::Object::FindObjectOfType<AwayEarningsPopup>()) << "no pop-up";
  // The clock restarts now either way.
  auto saved = engine::FileSystem::ReadFile((data.dir / "General/session_clock.data").string());
  ASSERT_TRUE(saved);
  // The records started at 1800001000 and 1799999970. Both must now hold the current time, or the
  // next start would measure from the wrong moment.
  EXPECT_NE(saved->find("1800000000"), std::string::npos) << *saved;
}

// The test name comes from the sign of the absence, so another case with the same sign would
// produce a duplicate name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwayWithoutEarningsTest,
    ::testing::Values(NothingEarned{-1000.0, "AwayEarnings.ExtendedStart: the clock is 1000 s behind the end of the last session; "
                                                   "nothing is earned for the time away."},
                      NothingEarned{30.0, "AwayEarnings.ExtendedStart: away 30 s, less than 60 s: nothing earned."}),
    [](const ::testing::TestParamInfo<NothingEarned>& info) { return info.param.ago < 0 ? "ClockWentBack" : "ShortAbsence"; });

TEST_F(EconomyInTheGameTest, TheFirstSessionStartsTheClock) {
  Start();
  EXPECT_DOUBLE_EQ(away->pending(), 0.0);
  EXPECT_TRUE(log->Contains("AwayEarnings.ExtendedStart: the first session; the clock starts now."));
  // Running frames does not move the test's clock, so it is set by hand. Saving 1800000025 after
  // 10.5 s of play shows that the record takes its time from the clock and not from the frames
  // run.
  now += 25.0;
  rt.RunSeconds(10.5);
  auto saved = engine::FileSystem::ReadFile((data.dir / "General/session_clock.data").string());
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("1800000025"), std::string::npos) << "kept fresh while the game runs: " << *saved;
}

}  // namespace
