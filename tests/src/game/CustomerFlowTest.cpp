// The living restaurant follows the restaurant the player has built: on the saves of a new
// restaurant, one half built and one with every unit at its highest level
// (tests/fixtures/stages), the customers served a minute stay within 15 % of the income's
// customers a minute, nobody goes home without buying, the seated crowd leaves the customers the
// chairs they need, a bigger restaurant opens more tills and its cooks work faster.
#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.AI/Api/RestaurantStats.h"
#include "Snackora.AI/Api/Shop.h"
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "game/CustomerFlow.h"
#include "game/Static_Crowd/Audience.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

struct Stage {
  const char* name;
  int32_t customersAMinute;  // what the income says for that save
  size_t openTills;
  float cookSpeed;  // each cook works at √(ability ÷ 6) of normal speed, the ability its station's
                    // (grill or fryer: every save has both at one level)
};

class CustomerFlowTest : public ::testing::TestWithParam<Stage> {};

TEST_P(CustomerFlowTest, ServedCustomersFollowTheIncome) {
  const Stage& stage = GetParam();
  spine_test::StageRun run(stage.name);
  auto& log = run.log;
  auto& rt = run.rt;
  ASSERT_TRUE(rt.LoadSceneNow("MainScene"));
  rt.RunSeconds(60.0);  // the street fills up

  auto* income = engine::Object::FindObjectOfType<Snackora::Economy::RestaurantIncome>();
  auto* flow = engine::Object::FindObjectOfType<snackora::CustomerFlow>();
  auto* stats = AI::RestaurantStats::Instance.get();
  ASSERT_TRUE(income && flow && stats) << log->Dump();
  ASSERT_EQ(income->figures().customers, stage.customersAMinute) << "the stage's save";
  EXPECT_DOUBLE_EQ(flow->customersPerMinute(), stage.customersAMinute);
  size_t open = 0;
  for (auto* shop : engine::Object::FindObjectsOfType<Shop::Shop>()) open += shop->IsOpen() ? 1 : 0;
  EXPECT_EQ(open, stage.openTills);
  const auto cooks = engine::Object::FindObjectsOfType<AI::Kitchen::KitchenStaff>();
  ASSERT_EQ(cooks.size(), 3u);
  for (auto* cook : cooks) {
    ASSERT_TRUE(cook->stateContext() && cook->stateContext()->Animator);
    EXPECT_NEAR(cook->stateContext()->Animator->speed, stage.cookSpeed, 0.01f) << cook->gameObject()->name();
  }

  const int64_t servedBefore = stats->counts().served;
  const double minutes = 10.0;
  rt.RunSeconds(minutes * 60.0);
  const double servedAMinute = static_cast<double>(stats->counts().served - servedBefore) / minutes;
  EXPECT_NEAR(servedAMinute, stage.customersAMinute, 0.15 * stage.customersAMinute) << stats->Summary();
  EXPECT_EQ(stats->counts().lostSales, 0) << stats->Summary();

  // The crowd's diners keep off the chairs the customers need.
  auto* diners = engine::Object::FindObjectOfType<Static_Crowd::StaticCustomersManager>();
  ASSERT_TRUE(diners);
  EXPECT_EQ(diners->customerChairs(), static_cast<int32_t>(std::ceil(stage.customersAMinute * flow->_chairSeconds / 60.0)));
}

INSTANTIATE_TEST_SUITE_P(Stages, CustomerFlowTest,
                         ::testing::Values(Stage{"new", 13, 1, 1.0f}, Stage{"mid", 39, 3, 1.732f}, Stage{"max", 109, 5, 2.55f}),
                         [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.name); });

}  // namespace
