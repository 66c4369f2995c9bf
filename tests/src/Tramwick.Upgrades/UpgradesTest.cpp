// Upgradable objects' small parts: what counts as a tap, the older family's prices and level
// wrap, the focus point and the test button's cost text.
#include "Tramwick.Upgrades/Api/CameraFocuser.h"
#include "Tramwick.Upgrades/Api/ClickableObject.h"
#include "Tramwick.Upgrades/Api/PriceCalculator.h"
#include "Tramwick.Upgrades/Api/TestUpgradeButton.h"
#include "Tramwick.Upgrades/Api/Upgradable.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/EngineTypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One press: the pointer goes down at x 100, the clock runs for held, and the pointer comes up
// move pixels further right.
struct TapCase {
  const char* name;
  float move;     ///< px between down and up
  double held;    ///< s between down and up
  bool isTap;
};

class ClickableObjectTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(ClickableObjectTest, ATapIsShortAndStill) {
  engine::RegisterEngineTypes();
  engine::Runtime rt;
  rt.CreateScene("Taps");
  auto* click = engine::GameObject::Create("Booth")->AddComponent<Upgrades::ClickableObject>();
  int taps = 0;
  click->OnClick.AddListener([&] { ++taps; });
  const TapCase& c = GetParam();
  click->PointerDown({100.0f, 100.0f});
  // RunSeconds is what puts time between the down and the up; without it each case would be a
  // press of no length.
  rt.RunSeconds(c.held);
  click->PointerUp({100.0f + c.move, 100.0f});
  EXPECT_EQ(taps, c.isTap ? 1 : 0);
  // The first up has used up the press, so this one leaves the count alone even though it lands
  // exactly on the down point.
  click->PointerUp({100.0f, 100.0f});
  EXPECT_EQ(taps, c.isTap ? 1 : 0) << "an up without its down is no tap";
}

// The cases bracket both limits: 20 px is still a tap and 21 px is not, 0.45 s is still a tap and
// 0.5 s is already too long. The lambda turns each name into a test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Taps, ClickableObjectTest,
                         ::testing::Values(TapCase{"Still", 0.0f, 0.1, true}, TapCase{"Moved20px", 20.0f, 0.1, true},
                                           TapCase{"Moved21px", 21.0f, 0.1, false},
                                           TapCase{"HeldJustUnderHalfASecond", 0.0f, 0.45, true},
                                           TapCase{"HeldHalfASecond", 0.0f, 0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A price is startPrice times stepCost once per level, so level 2 costs 100 * 1.5 * 1.5 = 225. The
// factors 1.5 and 2.5 are exact in binary, which makes 337.5 and 2.5 true ties rather than near
// misses.
TEST(UpgradePriceCalculatorTest, PricesGrowByTheStepAndRoundHalvesToEven) {
  Tramwick::Upgrades::UpgradePriceCalculator calc;
  calc.startPrice = 100;
  calc.stepCost = 1.5f;
  EXPECT_EQ(calc.GetPrice(0), 100);
  EXPECT_EQ(calc.GetPrice(1), 150);
  EXPECT_EQ(calc.GetPrice(2), 225);
  EXPECT_EQ(calc.GetPrice(3), 338) << "337.5 rounds to the even 338";
  calc.stepCost = 2.5f;
  EXPECT_EQ(calc.GetPrice(1), 250);
  // This case tells the rounding rules apart: half-up would also turn 337.5 into 338, but it would
  // make 3 out of 2.5.
  calc.startPrice = 1;
  EXPECT_EQ(calc.GetPrice(1), 2) << "2.5 rounds to the even 2";
}

TEST(UpgradableObjectTest, UpgradeAfterTheLastLevelWrapsToZeroAndReprices) {
  engine::RegisterEngineTypes();
  engine::Runtime rt;
  rt.CreateScene("Old");
  auto* o = engine::GameObject::Create("Escalator")->AddComponent<Tramwick::Upgrades::UpgradableObject>();
  // Only the number of entries counts here: three of them make 2 the last level, and null entries
  // do not disturb an upgrade.
  o->_levels = {nullptr, nullptr, nullptr};
  auto calc = std::make_shared<Tramwick::Upgrades::UpgradePriceCalculator>();
  calc->startPrice = 100;
  calc->stepCost = 1.5f;
  o->_priceCalculator = calc;
  // Starting on the last level makes the first upgrade the wrapping one, from 2 to 0, where the
  // price is the bare start price again.
  o->_currentLevel = 2;
  int upgrades = 0;
  auto seen = ZarvoApp::Utils::MakeObserver<Tramwick::Upgrades::Upgradable&>([&](Tramwick::Upgrades::Upgradable&) { ++upgrades; });
  o->OnUpgrade().Add(seen);
  EXPECT_EQ(o->MaxLevel(), 2);
  o->Upgrade();
  EXPECT_EQ(o->CurrentLevel(), 0);
  EXPECT_EQ(o->Price, 100);
  o->Upgrade();
  EXPECT_EQ(o->CurrentLevel(), 1);
  EXPECT_EQ(o->Price, 150);
  EXPECT_EQ(upgrades, 2);
}

TEST(CameraFocuserTest, FocusesOnTheLocalPositionPlusTheOffset) {
  engine::RegisterEngineTypes();
  engine::Runtime rt;
  rt.CreateScene("Focus");
  engine::GameObject* parent = engine::GameObject::Create("Area");
  parent->transform()->set_position({10.0f, 0.0f, 10.0f});
  engine::GameObject* go = engine::GameObject::Create("Booth");
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition({1.0f, 0.0f, 2.0f});
  auto* focuser = go->AddComponent<Tramwick::Upgrades::CameraFocuser>();
  focuser->_cameraFocusOffset = {3.0f, 0.0f, -5.0f};
  // The booth stands at (11, 0, 12) in the world, but its local (1, 0, 2) plus (3, 0, -5) gives
  // (4, 0, -3), so the parent's position plays no part.
  EXPECT_EQ(focuser->FocusPosition(), engine::Vector3(4.0f, 0.0f, -3.0f)) << "local to its parent, as the rig sits at the origin";
  engine::GameObject* pos = engine::GameObject::Create("Spot");
  pos->transform()->SetParent(go->transform(), false);
  pos->transform()->set_localPosition({0.5f, 0.0f, 0.5f});
  focuser->_cameraFocusPos = pos->transform();
  // A focus transform takes the place of the booth's own position, again by its local value: (0.5,
  // 0, 0.5) plus (3, 0, -5).
  EXPECT_EQ(focuser->FocusPosition(), engine::Vector3(3.5f, 0.0f, -4.5f));
}

}  // namespace
