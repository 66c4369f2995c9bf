// Point generation of areas: lines queue up behind their origin, placed
// points run on as a line, ordered composites hand indices to their parts by limits.
#include "ZarvoApp.AreaSystem/Api/Area.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

namespace {

using ZarvoApp::AreaSystem::Api::Area;
using ZarvoApp::AreaSystem::Api::AreaTypes;
using ZarvoApp::AreaSystem::Api::PointGenerationMethods;
using engine::Vector3;

class AreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.CreateScene("Areas");
    // A fixed seed makes the sideways jitter the same on each run.
    engine::Random::InitState(9);
  }
  Area* MakeArea(AreaTypes type, const Vector3& at = {}) {
    auto* go = engine::GameObject::Create("Area");
    go->transform()->set_position(at);
    auto* a = go->AddComponent<Area>();
    a->_areaType = type;
    return a;
  }
  engine::Runtime rt;
};

// With the default step of 1.5, point 3 lies 3 * 1.5 = 4.5 behind the origin in z. Only x is
// random, within 0.2 either way, so the point is drawn twenty times to test the bound.
TEST_F(AreaTest, LinePointsQueueUpBehindTheOriginWithSidewaysJitter) {
  Area* a = MakeArea(AreaTypes::Line, {1, 0, 2});
  EXPECT_EQ(a->GetPoint(0), Vector3(1, 0, 2)) << "point 0 is the origin itself, without jitter";
  for (int i = 0; i < 20; ++i) {
    Vector3 p = a->GetPoint(3);
    EXPECT_FLOAT_EQ(p.z, 2.0f - 4.5f);
    EXPECT_LE(std::abs(p.x - 1.0f), 0.2f + 1e-5f);
  }
}

TEST_F(AreaTest, PlacedPointsRunOnAsALineAndANegativeIndexGoesForward) {
  Area* a = MakeArea(AreaTypes::Points);
  // Switches the jitter off so that the points can be compared exactly.
  a->_xOffset = 0.0f;
  for (int i = 0; i < 3; ++i) {
    auto* p = engine::GameObject::Create("P");
    p->transform()->set_position({0, 0, 10.0f * (i + 1)});
    a->_pointsList.emplace_back(p->transform());
  }
  EXPECT_EQ(a->GetPoint(2), Vector3(0, 0, 30));
  // The placed points lie at z 10, 20 and 30; index 3 continues from the last one at 30 - 1.5.
  EXPECT_EQ(a->GetPoint(3), Vector3(0, 0, 28.5f)) << "one step behind the third point";
  EXPECT_EQ(a->GetPoint(-1), Vector3(0, 0, 1.5f)) << "one step in front of the area itself";
}

TEST_F(AreaTest, AnOrderedCompositeHandsIndicesToItsPartsByTheirLimits) {
  Area* whole = MakeArea(AreaTypes::Composite);
  whole->_pointGenerationMethod = PointGenerationMethods::Ordered;
  // A limit of -1 means no limit, so the third part takes whatever the first two leave.
  const int limits[3] = {2, 3, -1};
  for (int k = 0; k < 3; ++k) {
    Area* part = MakeArea(AreaTypes::Line, {100.0f * (k + 1), 0, 0});
    part->_xOffset = 0.0f;
    part->_step = 1.0f;
    part->PointLimit = limits[k];
    whole->_subAreas.emplace_back(part);
  }
  struct Case { int index; float x; float z; };
  // Indices 0-1 go to the first part, 2-4 to the second and the rest to the third, each part
  // counting from 0 again: index 4 is the second part's point 2, index 9 the third part's point 4.
  const Case cases[] = {{0, 100, 0}, {1, 100, -1}, {2, 200, 0}, {4, 200, -2}, {5, 300, 0}, {9, 300, -4}};
  for (const Case& c : cases) {
    Vector3 p = whole->GetPoint(c.index);
    EXPECT_EQ(p, Vector3(c.x, 0, c.z)) << "index " << c.index;
  }
  // A limited last part still serves every index beyond the total.
  whole->_subAreas.back()->PointLimit = 1;
  // The limits now add up to 6, yet index 8 still becomes point 8 - 2 - 3 = 3 of the last part.
  EXPECT_EQ(whole->GetPoint(8), Vector3(300, 0, -3));
}

}  // namespace
