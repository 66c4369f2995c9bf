/*
 * Checks how a currency changes its amount and which notifications each change sends. Most tests
 * attach a recorder to a fresh currency, make a few calls and compare both the amount and the
 * ordered list of events. A spend beyond the amount is reported to observers as failed, while an
 * invalid parameter is only logged as an error. The last test draws on a wallet's currency through
 * a purchaser with a fixed price.
 */
#include "Tramwick.Economics/Currency.h"
#include "Tramwick.Economics/CurrencyPurchaser.h"
#include "Tramwick.Economics/Wallet.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tramwick::Economics::Currency;
using ZarvoApp::Utils::MakeObserver;

/// Records every notification of a game currency as text, in order.
struct Recorder {
  // The observers capture this recorder, so it must stay in place and alive while the currency can
  // still notify.
  explicit Recorder(Tramwick::Economics::ICurrency& c) {
    c.OnAdded().Add(MakeObserver<double>([this](double v) { events.push_back("added " + engine::Str::ToString(v)); }));
    c.OnSpent().Add(MakeObserver<double>([this](double v) { events.push_back("spent " + engine::Str::ToString(v)); }));
    c.OnFailedToSpend().Add(MakeObserver<>([this] { events.push_back("failed"); }));
  }
  std::vector<std::string> events;
};

TEST(CurrencyTest, AddSpendAndResetChangeTheAmountAndNotifyTheChange) {
  Currency c(10);
  Recorder r(c);
  EXPECT_TRUE(c.Add(5));
  EXPECT_TRUE(c.Spend(12));
  EXPECT_EQ(c.Amount(), 3);
  // Reset goes through spending: the 3 left from 10 + 5 - 12 is reported as spent, not as an event
  // of its own.
  c.Reset();
  EXPECT_EQ(c.Amount(), 0);
  c.Reset();  // nothing left: spends 0
  EXPECT_THAT(r.events, ::testing::ElementsAre("added 5", "spent 12", "spent 3", "spent 0"));
}

TEST(CurrencyTest, SpendAboveTheAmountFailsAndLeavesIt) {
  Currency c(10);
  Recorder r(c);
  // Nothing is taken in part: the amount stays at 10 and observers get one failure without a
  // value.
  EXPECT_FALSE(c.Spend(10.5));
  EXPECT_EQ(c.Amount(), 10);
  EXPECT_TRUE(c.Spend(10));  // exactly the amount is fine
  EXPECT_EQ(c.Amount(), 0);
  EXPECT_THAT(r.events, ::testing::ElementsAre("failed", "spent 10"));
}

TEST(CurrencyTest, NegativeOrUndefinedParametersAreRefusedWithAnError) {
  engine::ScopedLogCapture log;
  Currency c(10);
  Recorder r(c);
  EXPECT_FALSE(c.Add(-1));
  EXPECT_FALSE(c.Spend(-1));
  // NaN compares false with everything, so a test for values below zero would let it through; it
  // needs the check for finite numbers, as infinity does.
  EXPECT_FALSE(c.Add(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(c.Add(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(c.Amount(), 10);
  EXPECT_TRUE(r.events.empty()) << "a refused parameter is not a failed spend";
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Currency.Add: Negative parameter value"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Currency.Spend: Negative parameter value"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Currency.Add: Parameter value is not a finite number"));
}

TEST(CurrencyTest, PurchaserSpendsItsPriceWhileTheCurrencyHoldsIt) {
  auto wallet = std::make_shared<Tramwick::Economics::Wallet>();
  EXPECT_EQ(wallet->Bucks->Amount(), 0);
  wallet->Bucks->Add(25);
  // At a price of 10, the 25 held pay for two purchases, and the third is refused with the
  // remaining 5 untouched.
  Tramwick::Economics::CurrencyPurchaser purchaser(wallet->Bucks, 10);
  EXPECT_TRUE(purchaser.Purchase());
  EXPECT_TRUE(purchaser.Purchase());
  EXPECT_FALSE(purchaser.Purchase());
  EXPECT_EQ(wallet->Bucks->Amount(), 5);
}

}  // namespace
