// "Add 1000 Bucks" and "Reset Bucks" run through the registry on an injected balance: the
// currency changes through its validated setter and saves itself.
#include "Economics/EconomicsCheats.h"
#include "ZarvoApp.Cheats/Binding/ExtendedCheatService.h"
#include "src/ZarvoApp.Balance/BalanceTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ZarvoApp::Balance::Impl::Default::Currency;
using ZarvoApp::Balance::Currency::Api::ICurrencyBalance;
using ZarvoApp::Cheats::Api::MethodRef;

class EconomicsCheatsTest : public ::testing::Test {
 protected:
  // Builds a real balance over a fake store, with 250 soft currency, and binds it to the interface
  // through which the cheats receive it.
  void SetUp() override {
    balance_test::SetUpBalanceTypes();
    save = std::make_shared<balance_test::FakeSaveService>();
    balance = std::make_shared<CurrencyBalance>(save);
    soft = std::make_shared<SoftCurrency>(250);
    balance->Register(soft);
    binder.Bind<ICurrencyBalance>().ToValue(balance);
  }
  /// The entry with that id, from a fresh registration of the class.
  MethodRef Entry(ZarvoApp::Cheats::Binding::ExtendedCheatService& service, const std::string& id) {
    auto groups = service.RegisterCheats(std::string("game"));
    for (auto& [cls, list] : groups)
      for (auto& g : list)
        for (auto& e : g->CheatReferences)
          if (e->Id() == id) return e;
    // Null when no group has the id; the caller has to check before it runs the entry.
    return nullptr;
  }

  // Declared first and so destroyed last: the capture still works while the other members are torn
  // down.
  engine::ScopedLogCapture log;
  engine::inject::InjectionBinder binder;
  std::shared_ptr<balance_test::FakeSaveService> save;
  std::shared_ptr<CurrencyBalance> balance;
  std::shared_ptr<SoftCurrency> soft;
};

TEST_F(EconomicsCheatsTest, AddsAThousandThenResetsToZeroAndSavesEachChange) {
  ZarvoApp::Cheats::Binding::ExtendedCheatService service{{&Economics::EconomicsCheats::Declaration()}};
  // Has to come before the entries are registered, since the cheats get their balance from this
  // binder.
  service.SetInjectionBinder(&binder);
  MethodRef add = Entry(service, "add_bucks");
  ASSERT_TRUE(add);
  EXPECT_EQ(add->Name(), "Add 1000 Bucks");
  add->Execute();
  EXPECT_DOUBLE_EQ(soft->Amount(), 1250.0);
  // Exactly one save, so registering the currency in SetUp must not have counted as a change.
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), 1);
  EXPECT_TRUE(log->Contains("EconomicsCheats.AddSoftCurrency: soft 250 -> 1250"));

  MethodRef reset = Entry(service, "reset_bucks");
  reset->Execute();
  EXPECT_DOUBLE_EQ(soft->Amount(), 0.0);
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), 2);
}

TEST_F(EconomicsCheatsTest, WithoutInjectionNothingChangesAndTheLogSaysWhy) {
  // The plain service is given no binder, so the cheat runs without a balance.
  ZarvoApp::Cheats::Impl::CheatService plain{{&Economics::EconomicsCheats::Declaration()}};
  auto groups = plain.RegisterCheats(std::string("game"));
  // Takes the first entry of the first group, which is the one that adds currency, as the warning
  // below confirms.
  groups.begin()->second[0]->CheatReferences[0]->Execute();
  EXPECT_DOUBLE_EQ(soft->Amount(), 250.0);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "EconomicsCheats.AddSoftCurrency: no currency balance injected"));
}

}  // namespace
