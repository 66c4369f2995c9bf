/*
 * Checks currencies and their balance on an in-memory save service: which writes are granted, what
 * observers hear and in what order, and what is saved. A write to a registered currency is
 * validated first, then changes the amount and is saved, and last the balance itself notifies. The
 * first fixture registers two currencies by hand; the second binds everything in an injection
 * binder and runs the start-up commands, so saved files must be in place before the commands
 * execute. No engine bridge is set in the first fixture, so a granted write is saved immediately.
 */
#include "BalanceTestSupport.h"

#include "ZarvoApp.Balance/Impl/Default/Currency/Binding/CurrencyBalanceBinder.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/Binding/CurrencyCommands.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"
#include "engine/inject/InjectionBinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace ZarvoApp::Balance::Impl::Default::Currency;
using ZarvoApp::Balance::Currency::Api::ICurrency;
using ZarvoApp::Balance::Currency::Api::ICurrencyBalance;
using ZarvoApp::Balance::Currency::Api::ICurrencyValidation;
using ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance;
using ZarvoApp::Utils::MakeObserver;
using balance_test::FakeSaveService;

class CurrencyBalanceTest : public ::testing::Test {
 protected:
  // The types come first because the fake service finds its codec by type and fails the save
  // without one. The observers are added after Register, so the save handler that Register
  // subscribes runs ahead of them.
  void SetUp() override {
    balance_test::SetUpBalanceTypes();
    save = std::make_shared<FakeSaveService>();
    balance = std::make_shared<CurrencyBalance>(save);
    soft = std::make_shared<SoftCurrency>(50);
    hard = std::make_shared<HardCurrency>(100);
    balance->Register(soft);
    balance->Register(hard);
    // Every notification, in order.
    soft->OnValidated().Add(MakeObserver<ICurrencyValidation&, double, bool>([this](ICurrencyValidation&, double v, bool ok) {
      events.push_back(std::string("validated ") + engine::Str::ToString(v) + (ok ? " granted" : " denied"));
    }));
    // Records how many saves exist at the moment of the notification, so "saves 1" proves that the
    // file was written before this observer ran.
    soft->OnAmountChange().Add(MakeObserver<ICurrency&, double>([this](ICurrency&, double v) {
      events.push_back("amount " + engine::Str::ToString(v) + " saves " + std::to_string(save->SaveCount("balance/currency/soft")));
    }));
    balance->OnBalanceChange().Add(MakeObserver<IUpgradeCurrencyBalance&>([this](IUpgradeCurrencyBalance&) { events.push_back("balance"); }));
  }
  engine::ScopedLogCapture log;
  std::shared_ptr<FakeSaveService> save;
  std::shared_ptr<CurrencyBalance> balance;
  std::shared_ptr<SoftCurrency> soft;
  std::shared_ptr<HardCurrency> hard;
  // One list shared by the three observers, which is what makes their relative order checkable.
  std::vector<std::string> events;
};

TEST_F(CurrencyBalanceTest, GrantedWriteSetsNotifiesSavesInOrder) {
  soft->SetAmount(20);
  EXPECT_EQ(soft->Amount(), 20);
  // The save (subscribed at registration) runs before later observers and before OnBalanceChange.
  EXPECT_THAT(events, ::testing::ElementsAre("validated 20 granted", "amount 20 saves 1", "balance"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info,
                            "CurrencyBalance.CurrencyValidationHandler: currency operation granted (SoftCurrency, requested amount 20)."));
  EXPECT_TRUE(log->Contains("CurrencyBalance.AmountSaveHandler: currency saved SoftCurrency."));
  EXPECT_EQ(save->files["balance/currency/soft"], R"({"_amount":20.0,"Id":"soft"})");

  // The same value again and exactly 0 are granted and written again.
  soft->SetAmount(20);
  // Zero is the lowest amount granted. Unchanged values are not filtered out, so the writes of 20,
  // 20 and 0 make three saves.
  soft->SetAmount(0);
  EXPECT_EQ(soft->Amount(), 0);
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), 3);
}

// The values cover both reasons for a denial: below zero and not finite. NaN needs its own check
// in the validation, since comparing it with zero is false either way.
TEST_F(CurrencyBalanceTest, NegativeAndNonFiniteWritesAreDeniedWithoutSave) {
  for (double bad : {-0.5, -1e9, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    // Cleared for each value, so the single event expected below is that value's denial, with no
    // amount or balance notification after it.
    events.clear();
    soft->SetAmount(bad);
    EXPECT_EQ(soft->Amount(), 50) << bad;
    ASSERT_EQ(events.size(), 1u) << bad;
    EXPECT_THAT(events[0], ::testing::EndsWith("denied"));
  }
  EXPECT_TRUE(save->saves.empty());
  EXPECT_TRUE(log->Contains("CurrencyBalance.CurrencyValidationHandler: currency operation denied (SoftCurrency, requested amount -0.5"));
}

// Without a balance nobody grants the write, so SetAmount only records the request: 3 is requested
// while the amount stays 7. ForceSetAmount skips validation and sets the amount directly.
TEST_F(CurrencyBalanceTest, UnregisteredCurrencyIgnoresWritesButForceSetWorks) {
  SoftCurrency loose(7);
  loose.SetAmount(3);
  EXPECT_EQ(loose.Amount(), 7);
  EXPECT_EQ(loose.RequestedAmount(), 3);
  loose.ForceSetAmount(9);
  EXPECT_EQ(loose.Amount(), 9);
  EXPECT_EQ(loose.CompareTo(&loose), 0);
  // Null sorts below any currency. Otherwise the amounts alone decide: 9 against 9 is 0 even
  // across classes, and 9 against 10 is -1, or 1 the other way round.
  EXPECT_EQ(loose.CompareTo(nullptr), 1);
  HardCurrency other(9);
  EXPECT_EQ(loose.CompareTo(&other), 0);  // ids are not compared
  other.ForceSetAmount(10);
  EXPECT_EQ(loose.CompareTo(&other), -1);
  EXPECT_EQ(other.CompareTo(&loose), 1);
}

TEST_F(CurrencyBalanceTest, RegistrationListsLookupsAndErrors) {
  // The same list object is returned each time, so this reference also shows the effect of later
  // registrations; the size check after the refused ones relies on that.
  auto& list = balance->GetUpgradeCurrencies();
  EXPECT_EQ(&list, &balance->GetUpgradeCurrencies());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Id(), "soft");
  EXPECT_EQ(list[1]->Id(), "hard");
  EXPECT_TRUE(log->Contains(
      "CurrencyBalance.Register: currency processed (key \"hard\", type HardCurrency).\n-registered: True\n"
      "-used for upgrades: True\n-has validation: True\n-saveable: True\n"));

  EXPECT_EQ(balance->GetCurrency<SoftCurrency>(), soft);
  // Only a concrete class works as a key; an abstract one gives null and an error, whatever is
  // registered.
  EXPECT_EQ(balance->GetCurrency<ACurrency>(), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "CurrencyBalance.GetCurrency: generic type parameter cannot be an interface. Use concrete classes."));
  // The cast brings both sides to the same interface pointer, as the interface part of an object
  // may have another address than the object.
  EXPECT_EQ(balance->GetCurrencyValidation<HardCurrency>().get(), static_cast<ICurrencyValidation*>(hard.get()));
  // An interface is accepted as the type here because the object passed in decides the result.
  EXPECT_EQ(balance->GetCurrencyValidation<ICurrency>(static_cast<ICurrency*>(soft.get())).get(),
            static_cast<ICurrencyValidation*>(soft.get()));
  // Passing null does not fall back to the lookup by type: the result is null although a
  // SoftCurrency is registered.
  EXPECT_EQ(balance->GetCurrencyValidation<SoftCurrency>(nullptr), nullptr);
  EXPECT_TRUE(log->Contains("CurrencyBalance.GetCurrencyValidation: reference object is null, returning default value..."));

  CurrencyBalance empty;
  EXPECT_EQ(empty.GetCurrencyValidation<SoftCurrency>(), nullptr);
  EXPECT_TRUE(log->Contains("CurrencyBalance.GetCurrencyValidation: no validation found for currency type \"SoftCurrency\""));

  // A second registration (same object or same class) is refused and changes nothing.
  balance->Register(soft);
  // A different object with the same id, so the refusal goes by id and not only by object.
  balance->Register(std::make_shared<SoftCurrency>(1));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "CurrencyBalance.Register: currency with id \"soft\" is already registered "
                            "(ZarvoApp.Balance.Impl.Default.Currency.SoftCurrency)!"));
  EXPECT_EQ(list.size(), 2u);
  // A refused registration must not subscribe a second save handler; if it did, this one write
  // would be saved twice.
  soft->SetAmount(1);
  EXPECT_EQ(save->SaveCount("balance/currency/soft"), 1);  // one save handler only
  balance->Register(nullptr);
  EXPECT_TRUE(log->Contains("CurrencyBalance.Register: currency cannot be null!"));
}

// ---- start-up commands ----

class CurrencyStartTest : public ::testing::Test {
 protected:
  // The factory is bound as a singleton so that the assign commands and the test's own lookup
  // reach the same object.
  void SetUp() override {
    ZarvoApp::Balance::RegisterBalanceTypes();
    binder.Bind<ZarvoApp::Balance::Impl::Default::UnitModel::Product::UpgradeCurrencyFactory>().ToSingleton();
    save = std::make_shared<FakeSaveService>();
    binder.Bind<ZarvoApp::DataSaving::Api::ISaveService>().ToValue(std::static_pointer_cast<ZarvoApp::DataSaving::Api::ISaveService>(save));
    Binding::CurrencyBalanceBinder().BindInjections(binder);
  }
  template <class C>
  void Run() {
    // The command lives only for this call, so whatever it achieves has to be left in the binder's
    // objects. Injection comes first, as Execute works with the injected services.
    C command;
    binder.Inject(command);
    command.Execute();
  }
  // Each currency is initialised before it is assigned to its key. Soft goes before hard, which
  // puts them at index 0 and 1 of the upgrade list.
  void RunAll() {
    Run<Binding::InitializeSoftCurrencyCommand>();
    Run<Binding::AssignSoftUpgradeCurrencyCommand>();
    Run<Binding::InitializeHardCurrencyCommand>();
    Run<Binding::AssignHardUpgradeCurrencyCommand>();
  }
  engine::ScopedLogCapture log;
  std::shared_ptr<FakeSaveService> save;
  engine::inject::InjectionBinder binder;
};

TEST_F(CurrencyStartTest, FirstStartWithoutFilesWritesNothingUntilTheFirstGrantedChange) {
  RunAll();
  auto balance = binder.GetInstance<ICurrencyBalance>();
  auto list = binder.GetInstance<IUpgradeCurrencyBalance>()->GetUpgradeCurrencies();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Id(), "soft");
  // With no file to load, soft starts at 0 and hard at 100, and neither default is written to the
  // save.
  EXPECT_EQ(list[0]->Amount(), 0);
  EXPECT_EQ(list[1]->Amount(), 100);
  EXPECT_TRUE(save->files.empty());
  using ZarvoApp::Balance::Impl::Default::UnitModel::Product::UpgradeCurrencyFactory;
  auto currencies = binder.GetInstance<UpgradeCurrencyFactory>();
  EXPECT_TRUE(currencies->IsRegistered("soft") && currencies->IsRegistered("hard"));
  EXPECT_TRUE(log->Contains("UpgradeCurrencyFactory.Assign: currency SoftCurrency is assigned to key \"soft\"."));

  balance->GetCurrency<HardCurrency>()->SetAmount(-1);  // denied: still nothing on disk
  EXPECT_TRUE(save->files.empty());
  // Each currency has its own path, so this creates the hard file and leaves soft without one.
  balance->GetCurrency<HardCurrency>()->SetAmount(90);
  EXPECT_EQ(save->files.count("balance/currency/hard"), 1u);
  EXPECT_EQ(save->files.count("balance/currency/soft"), 0u);
}

TEST_F(CurrencyStartTest, SavedAmountsLoadAndInvalidFilesFallBackToDefaults) {
  save->files["balance/currency/soft"] = R"({"_amount":1234.5,"Id":"hard"})";  // the id is fixed by the class
  save->files["balance/currency/hard"] = R"({"Id":"hard"})";                   // "_amount" is required
  RunAll();
  auto balance = binder.GetInstance<ICurrencyBalance>();
  // A fraction an older version saved is rounded to whole coins, reported and saved rounded.
  EXPECT_EQ(balance->GetCurrency<SoftCurrency>()->Amount(), 1235);
  // The half is rounded up, 1234.5 to 1235, and the corrected amount is saved during the start,
  // without waiting for a change.
  EXPECT_TRUE(log->Contains("InitializeSoftCurrencyCommand: saved currency \"soft\" has the fractional amount 1234.5, rounded to 1235."));
  EXPECT_NE(save->files["balance/currency/soft"].find("1235"), std::string::npos) << save->files["balance/currency/soft"];
  EXPECT_EQ(balance->GetCurrency<SoftCurrency>()->Id(), "soft");
  EXPECT_EQ(balance->GetCurrency<HardCurrency>()->Amount(), 100);
  EXPECT_TRUE(log->Contains("InitializeHardCurrencyCommand: saved currency \"hard\" has no \"_amount\", using the default 100."));

  // A second binder on the same save service plays another start with other files. No cost
  // currency factory is bound here, so only the two initialise commands are run.
  engine::inject::InjectionBinder second;
  second.Bind<ZarvoApp::DataSaving::Api::ISaveService>().ToValue(std::static_pointer_cast<ZarvoApp::DataSaving::Api::ISaveService>(save));
  Binding::CurrencyBalanceBinder().BindInjections(second);
  // A readable file with an amount below zero is rejected like a broken one, giving soft its
  // default 0.
  save->files["balance/currency/soft"] = R"({"_amount":-5})";
  // The fake service reports this load as successful but with a null object, so the command has to
  // handle that apart from a failed load.
  save->files["balance/currency/hard"] = "null";
  Binding::InitializeSoftCurrencyCommand s;
  second.Inject(s);
  s.Execute();
  Binding::InitializeHardCurrencyCommand h;
  second.Inject(h);
  h.Execute();
  auto b2 = second.GetInstance<ICurrencyBalance>();
  EXPECT_EQ(b2->GetCurrency<SoftCurrency>()->Amount(), 0);
  EXPECT_EQ(b2->GetCurrency<HardCurrency>()->Amount(), 100);
}

}  // namespace
