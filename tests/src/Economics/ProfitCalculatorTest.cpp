/*
 * Checks how a calculator turns an interval into soft currency. The table test calls Payout() on a
 * bare object; the others put a calculator in a scene, run simulated time and read the balance and
 * the number of saves. Game state and calculator can come up in either order: one created first
 * has no currency until Initialize, one created later has it at once.
 */
#include "Economics/ProfitCalculator.h"

#include "src/Tramwick.Economics/EconomicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Economics::ProfitCalculator;

class ProfitCalculatorTest : public economy_test::EconomySceneTest {
 protected:
  // The interval is written after Add returns, so anything Add triggers still sees the default
  // one.
  ProfitCalculator* MakeCalculator(float interval) {
    auto* calc = Add<ProfitCalculator>("ProfitCalculator");
    calc->_interval = interval;
    return calc;
  }
  int SoftSaves() const { return save->SaveCount("balance/currency/soft"); }
};

struct PayoutCase {
  const char* name;
  float interval;
  // 20 * 50 / 60 is 16.67 a second, so 6 s earn 100 before rounding.
  float payout;  ///< with the default 20 per customer and 50 customers a minute
};

TEST_F(ProfitCalculatorTest, PaysTheIntervalsIncomeInWholeTens) {
  const PayoutCase cases[] = {
      {"six seconds: 100", 6.0f, 100.0f},
      {"one second: 16.67 rounds to 2 tens", 1.0f, 20.0f},
      {"three seconds: 5 tens", 3.0f, 50.0f},
      {"half a second: 8.33 rounds to 1 ten", 0.5f, 10.0f},
      {"0.9 s: 15, half of 3 tens rounds to the even 2", 0.9f, 20.0f},
      {"0.3 s: 5, half of 1 ten rounds to the even 0", 0.3f, 0.0f},
      {"zero", 0.0f, 0.0f},
  };
  ProfitCalculator calc;
  for (const auto& c : cases) {
    calc._interval = c.interval;
    EXPECT_EQ(calc.Payout(), c.payout) << c.name;
  }
}

TEST_F(ProfitCalculatorTest, PaysTheSoftCurrencyEachIntervalOnceTheGameIsReady) {
  MakeCalculator(3.0f);
  state->Initialize();
  rt.RunSeconds(2.9);
  EXPECT_EQ(soft->Amount(), 0);
  // 2.9 s and 6.2 s make 9.1 s, a little past the third payout, so frame rounding cannot move a
  // payout over the edge.
  rt.RunSeconds(6.2);  // payouts at 3, 6 and 9 s
  EXPECT_EQ(soft->Amount(), 150);
  EXPECT_EQ(SoftSaves(), 3) << "each payout is a granted, saved write";
}

TEST_F(ProfitCalculatorTest, FramesBeforeTheGameIsReadyCountButPayNothing) {
  auto* calc = MakeCalculator(3.0f);
  rt.RunSeconds(4.0);  // the interval passed at 3 s without a currency: the counter restarted
  EXPECT_EQ(soft->Amount(), 0);
  EXPECT_EQ(calc->currency(), nullptr);
  state->Initialize();
  rt.RunSeconds(1.8);  // 5.8 s: not yet
  EXPECT_EQ(soft->Amount(), 0);
  rt.RunSeconds(0.3);  // the next interval ends at 6 s
  EXPECT_EQ(soft->Amount(), 50);
}

TEST_F(ProfitCalculatorTest, ALongFramePaysOnceAndDropsTheRest) {
  state->Initialize();
  auto* calc = MakeCalculator(0.5f);  // created after the game is ready: starts at once
  ASSERT_NE(calc->currency(), nullptr);
  // Called directly because RunSeconds splits time into short frames. 0.5 s earns 8.33, rounded to
  // 10; four payouts would give 40.
  calc->Advance(2.0f);  // one 2 s frame: four intervals long
  EXPECT_EQ(soft->Amount(), 10) << "paid once, for 0.5 s";
  EXPECT_EQ(calc->timeCounter(), 0.0f);
}

TEST_F(ProfitCalculatorTest, AZeroIntervalWritesZeroEveryFrame) {
  state->Initialize();
  MakeCalculator(0.0f);
  // Read after setup, so that saves made by Initialize do not count.
  int saves = SoftSaves();
  rt.RunFrames(10);
  EXPECT_EQ(soft->Amount(), 0);
  EXPECT_EQ(SoftSaves(), saves + 10) << "a payout of 0 is still a granted write, saved and notified";
}

TEST_F(ProfitCalculatorTest, NegativeEditorValuesAreTakenAsZeroSoIncomeNeverTakesMoney) {
  soft->SetAmount(500);
  engine::GameObject* go = engine::GameObject::Create("BadCalculator");
  // Inactive while the fields are set, so that Awake meets the negative price instead of the
  // default.
  go->SetActive(false);
  go->transform()->SetParent(root->transform());
  auto* calc = go->AddComponent<ProfitCalculator>();
  calc->_interval = 1.0f;
  calc->_ticketPrice = -20.0;
  go->SetActive(true);  // Awake checks the editor values
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "ProfitCalculator.Awake: ticket price cannot be negative or undefined (-20 on BadCalculator), using 0."));
  state->Initialize();
  rt.RunSeconds(3.1);
  // Three intervals have passed; a price of -20 would take 20 each time and leave 440.
  EXPECT_EQ(soft->Amount(), 500);
}

}  // namespace
