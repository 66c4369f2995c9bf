// Coalesced currency saves: what the file holds as payouts, payments, pauses and quiet moments
// come, with the engine bridge's notifications played by hand on a simulated clock.
#include "BalanceTestSupport.h"

#include "ZarvoApp.EngineBridge/Api/IEngineApi.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace balance_test {
namespace {

using ZarvoApp::Balance::Impl::Default::Currency::CurrencyBalance;
using ZarvoApp::Balance::Impl::Default::Currency::SoftCurrency;
namespace Bridge = ZarvoApp::EngineBridge::Api;

/// The bridge's lists, notified by the test.
class FakeEngineApi : public Bridge::IEngineApi {
 public:
  void AddOnAppFocusEvent(Bridge::BoolObserver o) override { focus.Add(o); }
  void RemoveOnAppFocusEvent(const Bridge::BoolObserver& o) override { focus.Remove(o); }
  void AddOnAppPauseEvent(Bridge::BoolObserver o) override { pause.Add(o); }
  void RemoveOnAppPauseEvent(const Bridge::BoolObserver& o) override { pause.Remove(o); }
  void AddOnAppQuitEvent(Bridge::VoidObserver o) override { quit.Add(o); }
  void RemoveOnAppQuitEvent(const Bridge::VoidObserver& o) override { quit.Remove(o); }
  void AddOnUpdate(Bridge::VoidObserver o) override { update.Add(o); }
  void RemoveOnUpdate(const Bridge::VoidObserver& o) override { update.Remove(o); }
  engine::RoutineHandle StartRoutine(engine::Routine) override { return {}; }
  void StopRoutine(const engine::RoutineHandle&) override {}
  ZarvoApp::Utils::ObserverList<bool> focus, pause;
  ZarvoApp::Utils::ObserverList<> quit, update;
};

/// Fails every save while `failing`.
class FlakySaveService : public FakeSaveService {
 public:
  using FakeSaveService::Save;
  bool Save(const std::string& path, const void* data, std::type_index type, bool isExplicit) override {
    if (failing) {
      ++failed;
      return false;
    }
    return FakeSaveService::Save(path, data, type, isExplicit);
  }
  bool failing = false;
  int failed = 0;
};

class CurrencySaveCoalescingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpBalanceTypes();
    engine::Runtime::Options options;
    options.loadProjectSettings = false;
    options.clock = std::make_unique<engine::SimulatedClock>(10);  // a frame is 0.1 s
    rt = std::make_unique<engine::Runtime>(std::move(options));
    rt->CreateScene("Test");
    save = std::make_shared<FlakySaveService>();
    bridge = std::make_shared<FakeEngineApi>();
    balance = std::make_shared<CurrencyBalance>(save);
    balance->EngineApi = bridge;
    balance->PostConstruct();
    soft = std::make_shared<SoftCurrency>(1000.0);
    balance->Register(soft);
  }
  void TearDown() override {
    balance.reset();
    rt.reset();
  }
  /// Runs `seconds` of frames, the bridge's frame notification in each.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) {
      rt->Tick();
      bridge->update.Notify();
    }
  }
  double OnDisk() const {
    auto it = save->files.find(kPath);
    return it == save->files.end() ? -1.0 : save->File(kPath)["_amount"].get<double>();
  }
  int Writes() const { return save->SaveCount(kPath); }

 public:  // the cases' actions below reach these
  static constexpr const char* kPath = "balance/currency/soft";
  std::unique_ptr<engine::Runtime> rt;
  std::shared_ptr<FlakySaveService> save;
  std::shared_ptr<FakeEngineApi> bridge;
  std::shared_ptr<CurrencyBalance> balance;
  std::shared_ptr<SoftCurrency> soft;
};

TEST_F(CurrencySaveCoalescingTest, PayoutsEveryThreeSecondsReachTheDiskEveryOtherOneAndAKillCostsAtMostOne) {
  soft->SetAmount(1000.0 + 10);  // the first change is written at once
  ASSERT_EQ(OnDisk(), 1010.0);
  for (int payout = 2; payout <= 20; ++payout) {
    Run(3.0);
    soft->SetAmount(1000.0 + 10 * payout);
    // A kill now finds the file at most one payout behind.
    EXPECT_GE(OnDisk(), soft->Amount() - 10) << "payout " << payout;
  }
  EXPECT_LE(Writes(), 11) << "20 payouts, about one write per two";
  EXPECT_GE(Writes(), 9);
  // Nothing more comes: the held payout is written once it has waited the spacing.
  Run(CurrencyBalance::kSaveSpacing + 0.2);
  EXPECT_EQ(OnDisk(), soft->Amount());
}

TEST_F(CurrencySaveCoalescingTest, PaymentsPausesFocusLossAndQuitWriteAtOnce) {
  struct Case {
    const char* name;
    void (*act)(CurrencySaveCoalescingTest&);
  };
  const Case cases[] = {
      {"a payment", [](CurrencySaveCoalescingTest& t) { t.soft->SetAmount(t.soft->Amount() - 5); }},
      {"a gain in a save batch (earnings collected with their record)",
       [](CurrencySaveCoalescingTest& t) {
         ZarvoApp::DataSaving::Api::SaveBatch batch(t.save.get());
         t.soft->SetAmount(t.soft->Amount() + 1);
         ASSERT_FALSE(t.save->batchSaves.empty());
         EXPECT_EQ(t.save->batchSaves.back(), kPath) << "the currency's save joins the batch";
       }},
      {"a pause", [](CurrencySaveCoalescingTest& t) { t.bridge->pause.Notify(true); }},
      {"a focus loss", [](CurrencySaveCoalescingTest& t) { t.bridge->focus.Notify(false); }},
      {"the quit", [](CurrencySaveCoalescingTest& t) { t.bridge->quit.Notify(); }},
  };
  for (const Case& c : cases) {
    Run(CurrencyBalance::kSaveSpacing + 0.1);
    soft->SetAmount(soft->Amount() + 100);  // written: the last write is old
    Run(0.5);
    soft->SetAmount(soft->Amount() + 100);  // held
    ASSERT_EQ(OnDisk(), soft->Amount() - 100) << c.name;
    c.act(*this);
    EXPECT_EQ(OnDisk(), soft->Amount()) << c.name << " writes the amount at once";
  }
  // Resuming and regaining focus write nothing.
  const int writes = Writes();
  bridge->pause.Notify(false);
  bridge->focus.Notify(true);
  EXPECT_EQ(Writes(), writes);
}

TEST_F(CurrencySaveCoalescingTest, ChangesEveryFrameAreWrittenAtMostOnceASecondAndAFailedWriteIsTriedAgain) {
  soft->SetAmount(1001.0);
  const int first = Writes();
  for (int frame = 0; frame < 40; ++frame) {  // 4 s of a change every frame
    Run(0.1);
    soft->SetAmount(soft->Amount() + 1);
    EXPECT_GE(OnDisk(), soft->Amount() - 11) << "at most a second's changes held, frame " << frame;
  }
  EXPECT_LE(Writes() - first, 5);

  // The disk fails: the change is held again and tried once more after the spacing, not every frame.
  bridge->pause.Notify(true);
  save->failing = true;
  Run(CurrencyBalance::kSaveSpacing + 0.1);
  soft->SetAmount(soft->Amount() + 1);
  EXPECT_EQ(save->failed, 1);
  Run(CurrencyBalance::kSaveSpacing - 0.5);
  EXPECT_EQ(save->failed, 1);
  save->failing = false;
  Run(1.0);
  EXPECT_EQ(OnDisk(), soft->Amount()) << "written once the disk works again";
}

TEST_F(CurrencySaveCoalescingTest, WithoutTheEngineBridgeEveryChangeIsWrittenAtOnce) {
  auto plain = std::make_shared<CurrencyBalance>(save);
  auto hard = std::make_shared<ZarvoApp::Balance::Impl::Default::Currency::HardCurrency>(100.0);
  plain->Register(hard);
  for (int i = 1; i <= 5; ++i) hard->SetAmount(100.0 + i);
  EXPECT_EQ(save->SaveCount("balance/currency/hard"), 5);
}

}  // namespace
}  // namespace balance_test
