// The balance in the real start sequence: launcher -> game scene, with the JSON file save service
// on a fresh data folder, then a second run on the same folder.
#include "Economics/ProfitCalculator.h"
#include "Game.Core.Public/GameRoot.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/SoftCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/IGameUnitRegister.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace ZarvoApp::Balance;
using Game::Core::Public::GameRoot;

// Returns the binder of the first root that already has a context, or null when there is none, so
// callers assert on it. The binder belongs to that context and must not be used after the runtime
// is gone.
engine::inject::InjectionBinder* GameBinder() {
  for (engine::Scene* s : engine::Runtime::Get().loadedScenes())
    for (auto& go : s->allObjects())
      if (auto* r = go->GetComponent<GameRoot>(); r && r->context) return &r->context->injectionBinder();
  return nullptr;
}

// One whole run of the game. Leaving the enclosing block destroys the runtime, which ends the run
// before the next one starts on the same folder.
struct Started {
  engine::Runtime rt;
  engine::inject::InjectionBinder* game = nullptr;
  Started() {
    spine_test::StartGame(rt);
    game = GameBinder();
    // The restaurant's income would move the amounts this test checks exactly.
    if (auto* income = engine::Object::FindObjectOfType<Economics::ProfitCalculator>()) income->set_enabled(false);
  }
};

class BalanceStartTest : public spine_test::GameDataTest {};

// Follows the soft amount through two runs: 0, then 5000, less 500 for the plants is 4500, less
// 3000 for the second counter is 1500, which the second run must load. The fixture's data folder
// and log outlive both blocks.
TEST_F(BalanceStartTest, FirstStartThenPurchaseThenRestartKeepsProgress) {
  const auto softFile = data.dir / "balance/currency/soft.data";
  const auto plantsFile = data.dir / "balance/upgrades/unit_model_decoration_plants.data";
  {
    Started run;
    ASSERT_NE(run.game, nullptr) << log->Dump();
    EXPECT_TRUE(log->Contains(
        "CurrencyBalance.Register: currency processed (key \"soft\", type SoftCurrency).\n-registered: True\n"
        "-used for upgrades: True\n-has validation: True\n-saveable: True\n"));
    // Checks order, not just presence: the cost currencies must be assigned before the unit models
    // are loaded.
    EXPECT_GE(log->IndexOf("LoadDefaultUnitModelsCommand: 14 unit models loaded."),
              log->IndexOf("UpgradeCurrencyFactory.Assign: currency HardCurrency is assigned to key \"hard\"."));
    EXPECT_TRUE(log->Contains("LoadDefaultUnitModelsCommand: 14 unit models loaded.")) << log->Dump();

    auto& list = run.game->GetInstance<UpgradeSystem::Api::Product::IUpgradeCurrencyBalance>()->GetUpgradeCurrencies();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Amount(), 0);
    EXPECT_EQ(list[1]->Amount(), 100);
    EXPECT_FALSE(std::filesystem::exists(data.dir / "balance")) << "nothing is written before the first change";

    // No frame runs between this write and the check for the file, so the first change has to be
    // saved at once.
    list[0]->SetAmount(5000);  // the restaurant's income
    ASSERT_TRUE(std::filesystem::exists(softFile));
    auto plants = run.game->GetInstance<Impl::Default::UnitModel::Register::IGameUnitRegister>()->GetUnitById("decoration_plants");
    ASSERT_NE(plants, nullptr);
    ASSERT_TRUE(plants->TryBuy(list));
    EXPECT_EQ(list[0]->Amount(), 4500);
    // The text is compared whole, so a renamed, reordered or added field in the saved form fails
    // here.
    EXPECT_EQ(*engine::FileSystem::ReadFile(plantsFile.string()),
              R"({"_level":1,"Id":"decoration_plants","LockStatus":3,"TimeToUnlock":0.0,"UnlockEndsAt":0.0})");

    // A timed unlock running when the app goes to the background is saved.
    auto second = run.game->GetInstance<Impl::Default::UnitModel::Register::IGameUnitRegister>()->GetUnitById("counter_second");
    ASSERT_TRUE(second);
    // False means the unit is not owned yet, not that nothing was paid: the amount still falls
    // from 4500 to 1500, as the file shows after the block.
    EXPECT_FALSE(second->TryBuy(list));  // pays 3000, starts 60 s
    // Leaves 60 - 10.02 = 49.98 s of the unlock, which is why the second run expects less than 50.
    run.rt.RunSeconds(10.02);
    // The pause is what stores the remaining time; the second run resumes the unlock from it.
    run.rt.SendApplicationPause(true);
  }
  EXPECT_EQ(*engine::FileSystem::ReadFile(softFile.string()), R"({"_amount":1500.0,"Id":"soft"})");
  {
    Started run;
    ASSERT_NE(run.game, nullptr);
    auto& list = run.game->GetInstance<UpgradeSystem::Api::Product::IUpgradeCurrencyBalance>()->GetUpgradeCurrencies();
    EXPECT_EQ(list[0]->Amount(), 1500);
    EXPECT_EQ(list[1]->Amount(), 100);
    auto units = run.game->GetInstance<Impl::Default::UnitModel::Register::IGameUnitRegister>();
    EXPECT_EQ(units->GetUnitById("decoration_plants")->Level(), 1);
    auto second = units->GetUnitById("counter_second");
    EXPECT_EQ(second->LockStatus(), UpgradeSystem::Api::Unlockable::LockStatuses::InProgress);
    EXPECT_LT(second->TimeToUnlock(), 50);  // resumed from the saved time, and ticking again
    // Slightly longer than the 49.98 s left at most, so the unlock finishes and gives the unit its
    // first level.
    run.rt.RunSeconds(50);
    EXPECT_EQ(second->Level(), 1);
  }
  // The first game context took its cost currencies with it: the second start assigned them anew.
  EXPECT_EQ(log->Count("UpgradeCurrencyFactory.Assign: currency SoftCurrency is assigned to key \"soft\"."), 2);
  // The log covers both runs, so this also holds for the second start, where the same keys are
  // assigned again.
  EXPECT_FALSE(log->Contains("already exists in the configuration")) << log->Dump();
}

}  // namespace
