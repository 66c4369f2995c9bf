// The economy in the real start sequence and scene data: launcher -> game scene on a fresh data
// folder. The counters in the game canvas show the balance, and the restaurant's income makes a
// first purchase affordable within the first minute.
#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "Economics/ProfitCalculator.h"
#include "Game.Core.Public/GameRoot.h"
#include "Tramwick.Economics/Wallet.h"
#include "UI_old.Currency/HardCurrencyCounterView.h"
#include "UI_old.Currency/SoftCurrencyCounterView.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/IGameUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace ZarvoApp::Balance;

/// The unit ids of the shipped collection (each asset is named after its unit).
std::vector<std::string> UnitIds() {
  auto text = engine::FileSystem::ReadFile(engine::Resources::FilePath("UnitConfigCollection.json"));
  std::vector<std::string> ids;
  if (!text) return ids;
  const nlohmann::json collection = nlohmann::json::parse(*text, nullptr, false);
  if (!collection.is_object() || !collection.contains("_collection")) return ids;
  for (auto& path : collection["_collection"]) {
    std::string p = path.get<std::string>();
    ids.push_back(p.substr(p.find_last_of('/') + 1));
  }
  return ids;
}

class IncomeInTheGameTest : public spine_test::GameStartTest {};

TEST_F(IncomeInTheGameTest, CountersFollowTheIncomeAndAFirstPurchaseIsAffordableWithinAMinute) {
  ASSERT_TRUE(StartGame()) << log->Dump();

  auto* softView = engine::Object::FindObjectOfType<UI_old::Currency::SoftCurrencyCounterView>();
  auto* hardView = engine::Object::FindObjectOfType<UI_old::Currency::HardCurrencyCounterView>();
  auto* income = engine::Object::FindObjectOfType<Economics::ProfitCalculator>();
  ASSERT_TRUE(softView && hardView && income) << log->Dump();
  ASSERT_TRUE(softView->_text && hardView->_text) << "the counters' texts are wired in the game canvas";
  ASSERT_TRUE(softView->currency() && hardView->currency()) << "started once the game state was ready\n" << log->Dump();
  EXPECT_EQ(softView->_text->text(), "0");
  EXPECT_EQ(hardView->_text->text(), "100");

  // The game context keeps one wallet, with no bucks.
  auto* gameRoot = engine::Object::FindObjectOfType<Game::Core::Public::GameRoot>();
  ASSERT_TRUE(gameRoot && gameRoot->context);
  auto wallet = gameRoot->context->injectionBinder().GetInstance<Tramwick::Economics::Wallet>();
  EXPECT_EQ(wallet, gameRoot->context->injectionBinder().GetInstance<Tramwick::Economics::Wallet>());
  EXPECT_EQ(wallet->Bucks->Amount(), 0);

  auto ids = UnitIds();
  ASSERT_FALSE(ids.empty());

  // Affordable units at a given moment, against the live balance list.
  auto affordable = [&] {
    std::vector<std::string> out;
    for (engine::Scene* s : rt.loadedScenes())
      for (auto& go : s->allObjects())
        if (auto* r = go->GetComponent<engine::inject::ContextView>(); r && r->context) {
          auto units = r->context->injectionBinder().TryGetInstance<Impl::Default::UnitModel::Register::IGameUnitRegister>();
          auto wallet = r->context->injectionBinder().TryGetInstance<UpgradeSystem::Api::Product::IUpgradeCurrencyBalance>();
          if (!units || !wallet) continue;
          for (auto& id : ids)
            if (auto unit = units->GetUnitById(id); unit && unit->CanBuy(wallet->GetUpgradeCurrencies())) out.push_back(id);
        }
    return out;
  };
  // With 0 soft only what the starting hard currency pays for (a timed unlock) is affordable.
  const auto atStart = affordable();

  rt.RunSeconds(59.0);
  double soft = softView->currency()->Amount();
  EXPECT_GT(soft, 0);
  EXPECT_EQ(softView->_text->text(), ZarvoApp::Balance::Currency::Api::ShortAmount(soft));
  EXPECT_GT(affordable().size(), atStart.size()) << "after a minute of income (" << soft << " soft) the cheapest unit is affordable";
}

}  // namespace
