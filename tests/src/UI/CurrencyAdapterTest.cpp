/*
 * Checks that a currency adapter changes its currency only through the balance's validation and
 * passes the outcome on as events. The fixture wires a soft currency of 100 to a real balance over
 * the in-memory save service and records what the adapter raises as text, so a test can compare
 * order and values in one go. The save count shows whether a change got past validation.
 */
#include "UI/CurrencyAdapter.h"

#include "src/ZarvoApp.Balance/BalanceTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZarvoApp::Balance::Impl::Default::Currency;
using ZarvoApp::Utils::MakeObserver;

class CurrencyAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    balance_test::SetUpBalanceTypes();
    save = std::make_shared<balance_test::FakeSaveService>();
    balance = std::make_shared<CurrencyBalance>(save);
    soft = std::make_shared<SoftCurrency>(100);
    // Registration has to come before any write: it connects the validation that grants a change,
    // and an unregistered currency ignores SetAmount.
    balance->Register(soft);
    adapter = std::make_unique<UI::CurrencyAdapter>(soft);
    adapter->OnAdded().Add(MakeObserver<double>([this](double v) { events.push_back("added " + engine::Str::ToString(v)); }));
    adapter->OnSpent().Add(MakeObserver<double>([this](double v) { events.push_back("spent " + engine::Str::ToString(v)); }));
    adapter->OnFailedToSpend().Add(MakeObserver<>([this] { events.push_back("failed"); }));
  }
  engine::ScopedLogCapture log;
  std::shared_ptr<balance_test::FakeSaveService> save;
  std::shared_ptr<CurrencyBalance> balance;
  std::shared_ptr<SoftCurrency> soft;
  std::unique_ptr<UI::CurrencyAdapter> adapter;
  std::vector<std::string> events;
};

TEST_F(CurrencyAdapterTest, ChangesGoThroughTheBalanceAndReportTheNewTotal) {
  EXPECT_TRUE(adapter->Add(50));
  EXPECT_TRUE(adapter->Spend(30));
  EXPECT_EQ(adapter->Amount(), 120);
  EXPECT_EQ(soft->Amount(), 120);
  soft->SetAmount(200);  // a change made elsewhere (income, a unit purchase) is reported too
  adapter->Reset();
  EXPECT_EQ(soft->Amount(), 0);
  // Each event carries the total after the change, not the difference: 100 + 50 gives 150, and
  // spending 30 is reported as "added 120".
  EXPECT_THAT(events, ::testing::ElementsAre("added 150", "added 120", "added 200", "added 0"));
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), 4) << "every granted change is saved";
}

TEST_F(CurrencyAdapterTest, SpendAboveTheSoftAmountChangesAndRaisesNothing) {
  // Spending 100.5 out of 100 asks for a total of -0.5, which is the amount the denial in the log
  // names.
  EXPECT_FALSE(adapter->Spend(100.5));
  EXPECT_EQ(soft->Amount(), 100);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), 0);
  EXPECT_TRUE(log->Contains("CurrencyBalance.CurrencyValidationHandler: currency operation denied (SoftCurrency, requested amount -0.5"));
}

TEST_F(CurrencyAdapterTest, StopsListeningWhenDestroyed) {
  adapter.reset();
  soft->SetAmount(10);  // would call into the destroyed adapter if it were still subscribed
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(soft->OnAmountChange().size(), 1u) << "only the balance's save handler is left";
}

}  // namespace
