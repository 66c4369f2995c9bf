// Spawners keep their numbers up from a pool; seated crowds fill a share of their seats.
#include "Snackora.AI/Api/Cafe.h"
#include "Snackora.AI/Api/Seat.h"
#include "Snackora.Area/Api/WaypointArea.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/Spawner/SpawnManager.h"
#include "game/Static_Crowd/Audience.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;

// Makes an area centred on the given point and 2 by 2 wide on the ground, since its bounds lie
// around the area's own origin. At (-20, 0, 0) it covers x from -21 to -19 and z from -1 to 1.
Crowd::WaypointArea* Box(const Vector3& at) {
  auto* a = GameObject::Create("Area")->AddComponent<Crowd::WaypointArea>();
  a->transform()->set_position(at);
  a->Bounds = engine::Bounds({0, 0, 0}, {2, 0, 2});
  return a;
}

// The tolerance of 1 is half of Box's width, so a point anywhere in a Box passes, edges included.
// Height is ignored. Widening Box means widening this as well.
bool Near(const Vector3& p, const Vector3& centre) { return std::abs(p.x - centre.x) <= 1.0f && std::abs(p.z - centre.z) <= 1.0f; }

TEST(SpawnManagerTest, PlacesItsAmountsAtStartAndTopsThemUpInTheRespawnArea) {
  engine::Runtime rt;
  rt.CreateScene("Spawn");
  // A fixed seed makes the random choices repeat from run to run.
  engine::Random::InitState(2);
  GameObject* original = GameObject::Create("Walker");
  auto* manager = GameObject::Create("Spawner")->AddComponent<Spawner::SpawnManager>();
  manager->_pool = std::make_shared<Spawner::ObjectPool>();
  // Ten copies for 3 + 4 = 7 wanted walkers leave three spare, so the top-up below has inactive
  // objects to draw on.
  manager->_pool->_size = 10;
  manager->_pool->_templates = std::make_shared<Spawner::TemplatesCollection>();
  manager->_pool->_templates->_templates = {original};
  // The centres are at least 40 apart, far more than Near's tolerance, so no walker can count for
  // two areas.
  const Vector3 a(-20, 0, 0), b(20, 0, 0), respawn(0, 0, 40);
  manager->_spawnAreas = {{Box(a), 3}, {Box(b), 4}};
  manager->_respawnArea = Box(respawn);
  rt.Tick();
  auto& pool = *manager->_pool;
  ASSERT_EQ(pool._poolObjects.size(), 10u);
  EXPECT_EQ(manager->TotalAmount(), 7);
  EXPECT_EQ(pool.GetActiveObjectsCount(), 7);
  int inA = 0, inB = 0;
  // An active object that is not near a is counted for b, so the two sums add up to the active
  // count.
  for (auto& o : pool._poolObjects)
    if (o->activeSelf()) (Near(o->transform()->position(), a) ? inA : inB) += 1;
  EXPECT_EQ(inA, 3);
  EXPECT_EQ(inB, 4);

  // Switching an object off is what gives it back to the pool: the active count falls from 7 to 5,
  // and the manager has two to make up.
  pool._poolObjects[0]->SetActive(false);
  pool._poolObjects[1]->SetActive(false);
  rt.RunSeconds(7.1);
  EXPECT_EQ(pool.GetActiveObjectsCount(), 7);
  int respawned = 0;
  for (auto& o : pool._poolObjects)
    if (o->activeSelf() && Near(o->transform()->position(), respawn)) ++respawned;
  // The total of 7 would also be met by replacements in the starting areas; this count proves that
  // both came in at the respawn area, where nobody stood before.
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
  // Five wanted from a pool of two: both copies are placed, and the other three are given up with
  // a warning instead of growing the pool.
  manager->_spawnAreas = {{Box({}), 5}};
  rt.Tick();
  EXPECT_EQ(manager->_pool->GetActiveObjectsCount(), 2);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Spawner.SpawnManager.SpawnObjects: pool of 'Spawner' has no inactive object left, spawning fewer"))
      << log->Dump();
}

TEST(ObjectPoolTest, APoolLargerThanItsLimitMakesTheLimitAndSaysSo) {
  engine::Runtime rt;
  rt.CreateScene("Spawn");
  engine::ScopedLogCapture log;
  Spawner::ObjectPool pool;
  pool.set_name("Customers");
  pool._templates = std::make_shared<Spawner::TemplatesCollection>();
  pool._templates->_templates = {GameObject::Create("Walker")};
  // One size on each side of the range: 1000000 is cut to the limit, -5 is raised to 0.
  for (int32_t size : {1000000, -5}) {
    pool._size = size;
    // The same pool is used for both sizes, so its created flag and its copies are reset;
    // otherwise the copies of the first round could be counted in the second.
    pool._isCreated = false;
    pool._poolObjects.clear();
    pool.Create();
    const int32_t made = size < 0 ? 0 : Spawner::ObjectPool::kMaxSize;
    EXPECT_EQ(static_cast<int32_t>(pool._poolObjects.size()), made);
    // The log spans both rounds, but the text carries the size and the number made, so the first
    // round's warning cannot pass for the second's.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "Spawner.ObjectPool.Create: pool 'Customers': field '_size': " + std::to_string(size) +
                                  " is outside [0, 2000]; " + std::to_string(made) + " copies are made"))
        << log->Dump();
  }
}

TEST(AudienceTest, FillsItsShareOfTheSeatsByWholeNumbers) {
  struct Case { int seats; int amount; int seated; };
  // The share is seats × amount ÷ 100, rounded down: 30 seats at 3 % give 0.9 and so nobody, 24 at
  // 80 % give 19.2 and so 19.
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
    // Both components sit on one chair object: customers go by the Seat, the crowd by the
    // StaticSeat, and a diner shows up for the customers as the Seat's occupied flag.
    seats.push_back(chair->AddComponent<AI::Seat>());
    manager->_seats.emplace_back(chair->AddComponent<Static_Crowd::StaticSeat>());
  }
  manager->_amount = 50;
  rt.Tick();
  int taken = 0;
  for (auto* s : seats) taken += s->IsOcuppied ? 1 : 0;
  EXPECT_EQ(taken, 2);
}

TEST(AudienceTest, AChairNotBuiltYetSeatsNobodyUntilItIsBuilt) {
  // Two chairs of the room (their renderers are what the upgrade looks switch), the second one
  // not built; a camera that sees both, so only building decides what shows.
  engine::Runtime rt;
  rt.CreateScene("Cafe");
  GameObject* cam = GameObject::Create("Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 10, 0});
  cam->transform()->set_rotation(engine::Quaternion::Euler(90, 0, 0));
  cam->AddComponent<engine::Camera>();
  std::vector<engine::MeshRenderer*> stools;
  std::vector<AI::Seat*> seats;
  auto* cafe = GameObject::Create("Cafe")->AddComponent<AI::Cafe>();
  auto* diners = GameObject::Create("Diners")->AddComponent<Static_Crowd::StaticCustomersManager>();
  diners->_characters = {GameObject::Create("Diner")};
  diners->_characters[0]->SetActive(false);
  for (int i = 0; i < 2; ++i) {
    GameObject* stool = GameObject::Create("Stool" + std::to_string(i));
    stool->transform()->set_position({i * 2.0f, 0, 0});
    stools.push_back(stool->AddComponent<engine::MeshRenderer>());
    GameObject* place = GameObject::Create("Seat" + std::to_string(i));
    place->transform()->set_position({i * 2.0f, 0, 0});
    seats.push_back(place->AddComponent<AI::Seat>());
    // The seat and its stool are separate objects tied by name, so this must match the stool's
    // name exactly. The stool's renderer then decides whether the seat counts as built.
    seats.back()->_chair = stool->name();
    cafe->_seats.emplace_back(seats.back());
  }
  stools[1]->set_enabled(false);

  EXPECT_EQ(cafe->GetSeat(), seats[0]);
  // Marked by hand, as a customer would hold it. With seat 0 taken and stool 1 switched off,
  // neither seat can be offered.
  seats[0]->IsOcuppied = true;
  EXPECT_FALSE(cafe->HasSeats()) << "the only free seat's chair is not built";
  stools[1]->set_enabled(true);
  EXPECT_EQ(cafe->GetSeat(), seats[1]);
  seats[0]->IsOcuppied = false;

  // A diner seated on the unbuilt chair waits out of sight until the chair appears.
  stools[1]->set_enabled(false);
  // The crowd gets only the unbuilt chair, so 100 % of one seat means exactly one diner, and it
  // has no other place to go.
  diners->_seats.emplace_back(seats[1]->gameObject()->AddComponent<Static_Crowd::StaticSeat>());
  diners->_amount = 100;
  rt.Tick();
  rt.Tick();
  // The diner is spawned although its chair is missing, and is merely kept inactive; the same
  // object is switched on once the stool shows.
  ASSERT_EQ(diners->_spawnedCharacters.size(), 1u);
  EXPECT_FALSE(diners->_spawnedCharacters[0]->activeSelf());
  EXPECT_FALSE(seats[1]->IsOcuppied) << "a chair not built is nobody's";
  stools[1]->set_enabled(true);
  rt.Tick();
  EXPECT_TRUE(diners->_spawnedCharacters[0]->activeSelf());
  EXPECT_TRUE(seats[1]->IsOcuppied) << "the diner holds the chair once it is built";
}

TEST(AudienceTest, DinersSitOnlyBeyondTheChairsTheCustomersNeedTheSameWayForEverySeed) {
  // Eight chairs, a crowd of 40 %: at most three diners, on the last chairs of the seats' order.
  for (uint32_t seed : {1u, 3u, 7u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Different seeds must give identical seating, which shows that the choice of chairs does not
    // hang on the random numbers.
    engine::Random::InitState(seed);
    engine::Runtime rt;
    rt.CreateScene("Cafe");
    auto* manager = GameObject::Create("Diners")->AddComponent<Static_Crowd::StaticCustomersManager>();
    manager->_characters = {GameObject::Create("Diner")};
    std::vector<AI::Seat*> seats;
    for (int i = 0; i < 8; ++i) {
      GameObject* chair = GameObject::Create("Chair" + std::to_string(i));
      seats.push_back(chair->AddComponent<AI::Seat>());
      manager->_seats.emplace_back(chair->AddComponent<Static_Crowd::StaticSeat>());
    }
    manager->_amount = 40;
    // One character a chair, in seat order, so a comparison checks which chairs are held and not
    // just how many. The flag does not tell a diner from a customer.
    auto held = [&] {
      std::string flags;
      for (auto* s : seats) flags += s->IsOcuppied ? '1' : '0';
      return flags;
    };
    // 40 % of 8 is 3.2, rounded down to three diners, who fill the order from its end: chairs 5, 6
    // and 7.
    rt.Tick();
    EXPECT_EQ(held(), "00000111");
    manager->SetCustomerChairs(7);  // the customers need seven of the eight chairs
    rt.Tick();
    EXPECT_EQ(held(), "00000001") << "the diners on the customers' chairs leave and free them";
    // 8 - 12 is below zero, which has to count as no chairs left for diners.
    manager->SetCustomerChairs(12);
    rt.Tick();
    EXPECT_EQ(held(), "00000000") << "the customers need more chairs than there are";
    seats[6]->IsOcuppied = true;  // a customer sits down on chair 6
    // 8 - 5 leaves chairs 5 to 7 for the crowd again, but a customer holds chair 6. The flags
    // would read 00000111 either way, so the diners themselves are counted.
    manager->SetCustomerChairs(5);
    rt.Tick();
    EXPECT_EQ(manager->dinersSeated(), 2) << "a customer keeps its chair; the diner waits for it";
    // Once the flag is cleared, the next Tick seats the waiting diner there, with no new call to
    // SetCustomerChairs.
    seats[6]->IsOcuppied = false;  // the customer stands up
    rt.Tick();
    EXPECT_EQ(manager->dinersSeated(), 3);
    EXPECT_EQ(held(), "00000111");
  }
}

}  // namespace
