// Spawners keep their numbers up from a pool; seated crowds fill a share of their seats.
#include "Snackora.AI/Api/Seat.h"
#include "Snackora.Area/Api/WaypointArea.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "game/Spawner/SpawnManager.h"
#include "game/Static_Crowd/Audience.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;

Crowd::WaypointArea* Box(const Vector3& at) {
  auto* a = GameObject::Create("Area")->AddComponent<Crowd::WaypointArea>();
  a->transform()->set_position(at);
  a->Bounds = engine::Bounds({0, 0, 0}, {2, 0, 2});
  return a;
}

bool Near(const Vector3& p, const Vector3& centre) { return std::abs(p.x - centre.x) <= 1.0f && std::abs(p.z - centre.z) <= 1.0f; }

TEST(SpawnManagerTest, PlacesItsAmountsAtStartAndTopsThemUpInTheRespawnArea) {
  engine::Runtime rt;
  rt.CreateScene("Spawn");
  engine::Random::InitState(2);
  GameObject* original = GameObject::Create("Walker");
  auto* manager = GameObject::Create("Spawner")->AddComponent<Spawner::SpawnManager>();
  manager->_pool = std::make_shared<Spawner::ObjectPool>();
  manager->_pool->_size = 10;
  manager->_pool->_templates = std::make_shared<Spawner::TemplatesCollection>();
  manager->_pool->_templates->_templates = {original};
  const Vector3 a(-20, 0, 0), b(20, 0, 0), respawn(0, 0, 40);
  manager->_spawnAreas = {{Box(a), 3}, {Box(b), 4}};
  manager->_respawnArea = Box(respawn);
  rt.Tick();
  auto& pool = *manager->_pool;
  ASSERT_EQ(pool._poolObjects.size(), 10u);
  EXPECT_EQ(manager->TotalAmount(), 7);
  EXPECT_EQ(pool.GetActiveObjectsCount(), 7);
  int inA = 0, inB = 0;
  for (auto& o : pool._poolObjects)
    if (o->activeSelf()) (Near(o->transform()->position(), a) ? inA : inB) += 1;
  EXPECT_EQ(inA, 3);
  EXPECT_EQ(inB, 4);

  pool._poolObjects[0]->SetActive(false);
  pool._poolObjects[1]->SetActive(false);
  rt.RunSeconds(7.1);
  EXPECT_EQ(pool.GetActiveObjectsCount(), 7);
  int respawned = 0;
  for (auto& o : pool._poolObjects)
    if (o->activeSelf() && Near(o->transform()->position(), respawn)) ++respawned;
  EXPECT_EQ(respawned, 2);
}

TEST(SpawnManagerTest, AnExhaustedPoolSpawnsFewerAndSaysSo) {
  engine::Runtime rt;
  rt.CreateScene("Spawn");
  engine::ScopedLogCapture log;
  auto* manager = GameObject::Create("Spawner")->AddComponent<Spawner::SpawnManager>();
  manager->_pool = std::make_shared<Spawner::ObjectPool>();
  manager->_pool->_size = 2;
  manager->_pool->_templates = std::make_shared<Spawner::TemplatesCollection>();
  manager->_pool->_templates->_templates = {GameObject::Create("Walker")};
  manager->_spawnAreas = {{Box({}), 5}};
  rt.Tick();
  EXPECT_EQ(manager->_pool->GetActiveObjectsCount(), 2);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Spawner.SpawnManager.SpawnObjects: pool of 'Spawner' has no inactive object left, spawning fewer"))
      << log->Dump();
}

TEST(AudienceTest, FillsItsShareOfTheSeatsByWholeNumbers) {
  struct Case { int seats; int amount; int seated; };
  for (const Case c : {Case{30, 50, 15}, Case{30, 3, 0}, Case{24, 80, 19}, Case{10, 100, 10}}) {
    engine::Runtime rt;
    rt.CreateScene("Crowd");
    auto* manager = GameObject::Create("Crowd")->AddComponent<Static_Crowd::AudienceManager>();
    manager->_characters = {GameObject::Create("Person")};
    for (int i = 0; i < c.seats; ++i) manager->_seats.emplace_back(GameObject::Create("Seat")->transform());
    manager->_amount = c.amount;
    rt.Tick();
    EXPECT_EQ(static_cast<int>(manager->_spawnedCharacters.size()), c.seated) << c.seats << " seats at " << c.amount << "%";
  }
}

TEST(AudienceTest, ADinerTakesTheChairFromTheCustomers) {
  engine::Runtime rt;
  rt.CreateScene("Crowd");
  auto* manager = GameObject::Create("Diners")->AddComponent<Static_Crowd::StaticCustomersManager>();
  manager->_characters = {GameObject::Create("Diner")};
  std::vector<AI::Seat*> seats;
  for (int i = 0; i < 4; ++i) {
    GameObject* chair = GameObject::Create("Chair");
    seats.push_back(chair->AddComponent<AI::Seat>());
    manager->_seats.emplace_back(chair->AddComponent<Static_Crowd::StaticSeat>());
  }
  manager->_amount = 50;
  rt.Tick();
  int taken = 0;
  for (auto* s : seats) taken += s->IsOcuppied ? 1 : 0;
  EXPECT_EQ(taken, 2);
}

}  // namespace
