// The drive-in serves the cars a minute its level gives: on the saves of a new restaurant
// (drive-in level 1), one half built (level 3) and one at the highest levels (10)
// (tests/fixtures/stages), the cars served at the window a minute stay within 15 % of the
// drive-in unit's ability, more cars drive the loop at a higher level, and none of them is held
// up behind another for long.
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/IGameUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "game/Cars/Car.h"
#include "game/Cars/DriveInTraffic.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

struct Stage {
  const char* name;
  double carsAMinute;  // the drive-in's ability in that save
  int32_t cars;        // cars on the loop at that pace
};

class DriveInTrafficTest : public ::testing::TestWithParam<Stage> {};

TEST_P(DriveInTrafficTest, WindowServesTheLevelsCarsAMinute) {
  const Stage& stage = GetParam();
  spine_test::StageRun run(stage.name);
  auto& log = run.log;
  auto& rt = run.rt;
  ASSERT_TRUE(rt.LoadSceneNow("MainScene"));
  rt.RunSeconds(30.0);

  auto* income = engine::Object::FindObjectOfType<Snackora::Economy::RestaurantIncome>();
  auto* traffic = engine::Object::FindObjectOfType<Cars::DriveInTraffic>();
  auto* window = engine::Object::FindObjectOfType<Cars::DriveInCabin>();
  ASSERT_TRUE(income && traffic && window) << log->Dump();
  ASSERT_DOUBLE_EQ(income->AbilityOf("drive_in"), stage.carsAMinute) << "the stage's save";
  EXPECT_DOUBLE_EQ(traffic->carsPerMinute(), stage.carsAMinute);
  EXPECT_EQ(traffic->carsWanted(), stage.cars);
  EXPECT_EQ(traffic->carsDriving(), stage.cars);
  EXPECT_LT(stage.cars, static_cast<int32_t>(traffic->_cars.size())) << "the pool holds a spare car";

  // Served a minute over ten minutes; and how long each car stood behind another at most.
  const int32_t servedBefore = window->served();
  std::map<const Cars::Car*, double> waiting, longestWait;
  const double step = 0.25, minutes = 10.0;
  for (double t = 0.0; t < minutes * 60.0; t += step) {
    rt.RunSeconds(step);
    for (const engine::Ref<Cars::Car>& car : traffic->_cars) {
      if (!car || !car->gameObject()->activeInHierarchy()) continue;
      const bool held = !car->isMoving() && !car->isLocked();
      waiting[car.get()] = held ? waiting[car.get()] + step : 0.0;
      longestWait[car.get()] = std::max(longestWait[car.get()], waiting[car.get()]);
    }
  }
  const double servedAMinute = (window->served() - servedBefore) / minutes;
  EXPECT_NEAR(servedAMinute, stage.carsAMinute, 0.15 * stage.carsAMinute);
  for (const auto& [car, longest] : longestWait) EXPECT_LT(longest, 3.0) << car->gameObject()->name() << " stuck in a jam";
  EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "DriveInTraffic.Apply: the cars cannot keep that pace.")) << log->Dump();
}

INSTANTIATE_TEST_SUITE_P(Stages, DriveInTrafficTest,
                         ::testing::Values(Stage{"new", 3.0, 1}, Stage{"mid", 6.0, 2}, Stage{"max", 16.5, 6}),
                         [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.name); });

// The player buys drive-in levels in a running game: the extra cars come in from the street end
// one by one, and the window keeps up with the new pace.
TEST(DriveInTrafficInTheGameTest, BoughtLevelsBringMoreCarsFromTheStreet) {
  spine_test::StageRun run("new");
  auto& log = run.log;
  auto& rt = run.rt;
  ASSERT_TRUE(rt.LoadSceneNow("MainScene"));
  rt.RunSeconds(5.0);
  auto* traffic = engine::Object::FindObjectOfType<Cars::DriveInTraffic>();
  auto* window = engine::Object::FindObjectOfType<Cars::DriveInCabin>();
  ASSERT_TRUE(traffic && window) << log->Dump();
  ASSERT_EQ(traffic->carsDriving(), 1);

  auto units = spine_test::Bound<ZarvoApp::Balance::Impl::Default::UnitModel::Register::IGameUnitRegister>();
  auto balance = spine_test::Bound<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance>();
  auto currencies = spine_test::Bound<ZarvoApp::Balance::Currency::Api::ICurrencyBalance>();
  ASSERT_TRUE(units && balance && currencies);
  auto unit = units->GetUnitById("drive_in");
  auto soft = ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*currencies);
  ASSERT_TRUE(unit && soft);
  while (unit->Level() < 5) {  // 9 cars a minute
    soft->SetAmount(soft->Amount() + 1e9);
    ASSERT_TRUE(unit->TryBuy(balance->GetUpgradeCurrencies())) << unit->Level();
  }
  rt.RunSeconds(1.5);
  EXPECT_DOUBLE_EQ(traffic->carsPerMinute(), 9.0);
  const int32_t wanted = traffic->carsWanted();
  EXPECT_GT(wanted, 1);
  EXPECT_LT(traffic->carsDriving(), wanted) << "the new cars come one at a time";
  rt.RunSeconds(60.0);
  EXPECT_EQ(traffic->carsDriving(), wanted);
  const int32_t before = window->served();
  rt.RunSeconds(300.0);
  EXPECT_NEAR((window->served() - before) / 5.0, 9.0, 0.15 * 9.0);
}

}  // namespace
