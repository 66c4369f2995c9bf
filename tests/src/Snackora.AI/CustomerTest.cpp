// A customer's life on a small level, frame by frame on the simulated clock: a floor with a
// counter place, seats, bathroom places, a stroll area and a home. The states it passes through,
// what it shows and frees on the way, and the refusals (no seat, no bathroom place).
#include "Game.Core.Loop/GameLoopUpdateManager.h"
#include "Snackora.AI/Api/Cafe.h"
#include "Snackora.AI/Api/Customer.h"
#include "Snackora.AI/Api/InteractionManager.h"
#include "Snackora.AI/Api/RestaurantStats.h"
#include "Snackora.AI/Api/Shop.h"
#include "Snackora.AI/Api/States.h"
#include "Snackora.Area/Api/WayPointsManager.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// Sets the parent first and the position last, so `pos` is a world position even for a child: the
// tray of the second seat, given as x 8, stands at x 8 and not at 8 plus its seat's x.
GameObject* At(const std::string& name, const Vector3& pos, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_position(pos);
  return go;
}

// The raw pointers kept here point into the scene that `rt` runs, so they are good only until
// TearDown. Each test adds its own customers to the level that SetUp leaves ready and ticks the
// runtime by hand.
class CustomerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spine_test::RegisterTypes();
    // A fixed seed makes the drawn durations and stroll targets the same on every run.
    engine::Random::InitState(3);
    rt = std::make_unique<engine::Runtime>();
    rt->CreateScene("Level");
    At("Loop", {})->AddComponent<Game::Core::Public::GameLoopUpdateManager>();
    stats = At("Stats", {})->AddComponent<AI::RestaurantStats>();
    // The cube is 0.1 thick and centred at -0.05, so its top lies at y = 0, where the places are.
    // It reaches 15 units each way, which keeps the home at (-12, -12) on the floor.
    GameObject* floor = At("Floor", {0, -0.05f, 0});
    floor->transform()->set_localScale({30, 0.1f, 30});
    floor->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    floor->AddComponent<engine::MeshRenderer>();
    floor->AddComponent<engine::NavMeshSurface>()->agentRadius = 0.25f;
    At("Home", {-12, 0, -12})->set_tag("Home");

    GameObject* shopGo = At("Shop", {});
    shop = shopGo->AddComponent<Shop::Shop>();
    shop->_loaderBar = MakeBar(shopGo, 5.0f);
    // Place 0 is the counter, at z 6; the others line up behind it at 4.9 and 3.8, towards the
    // side the customers come from.
    for (int i = 0; i < 3; ++i) shop->_queuePoints.emplace_back(At("Q" + std::to_string(i), {0, 0, 6.0f - i * 1.1f}, shopGo)->AddComponent<AI::InteractionPoint>());
    shopGo->AddComponent<Shop::ShopManager>()->_shops = {shop};

    GameObject* cafeGo = At("Cafe", {});
    cafe = cafeGo->AddComponent<AI::Cafe>();
    for (int i = 0; i < 2; ++i) {
      GameObject* s = At("Seat" + std::to_string(i), {6.0f + 2.0f * i, 0, 0}, cafeGo);
      // The customer's destination lies one unit in front of the seat in z, while the tray sits on
      // the other side at table height.
      GameObject* dest = At("Destination", {6.0f + 2.0f * i, 0, -1.0f}, s);
      GameObject* tray = At("Tray", {6.0f + 2.0f * i, 0.9f, 0.5f}, s);
      auto* seat = s->AddComponent<AI::Seat>();
      seat->Destination = dest->transform();
      seat->_tray = tray;
      cafe->_seats.emplace_back(seat);
    }
    GameObject* bathGo = At("Bathroom", {});
    bathGo->set_tag("Bathroom");
    bathroom = bathGo->AddComponent<AI::InteractionManager>();
    for (int i = 0; i < 2; ++i) {
      // A place and its bar are added in the same pass, so both lists keep the same length and
      // order.
      bathroom->_points.emplace_back(At("B" + std::to_string(i), {-6.0f - 2.0f * i, 0, 6.0f}, bathGo)->AddComponent<AI::InteractionPoint>());
      bathroom->_loaderBars.emplace_back(MakeBar(bathGo, 8.0f));
    }
    GameObject* ways = At("Ways", {});
    auto* area = At("Stroll", {0, 0, -6}, ways)->AddComponent<Crowd::WaypointArea>();
    // The bounds are relative to the area's own transform: centred on (0, 0, -6) with size 4 by 2,
    // they cover x -2 to 2 and z -7 to -5.
    area->Bounds = engine::Bounds({0, 0, 0}, {4, 0, 2});
    ways->AddComponent<Crowd::WayPointsManager>()->_areas = {area};
    // One frame runs on the finished level before a test adds its first customer.
    rt->Tick();
  }
  // The runtime goes while the fixture still exists, because the bars' observers hold `this` and
  // write to `barsCompleted`.
  void TearDown() override { rt.reset(); }

  UI::LoaderBar* MakeBar(GameObject* parent, float duration) {
    auto* bar = At("Bar", {}, parent)->AddComponent<UI::LoaderBar>();
    bar->_duration = duration;
    // The counter's bar and the bathroom bars share this one count, so a test sees the sum of all
    // completions.
    bar->Oncomplete.Add(ZarvoApp::Utils::MakeObserver<>([this] { ++barsCompleted; }));
    return bar;
  }
  // Builds the body first and adds the Customer last, so the agent, bag and tray are already there
  // when it wakes. The bag and tray start hidden, which lets a test notice when one is shown.
  AI::Customer* MakeCustomer(const Vector3& at) {
    GameObject* go = At("Customer" + std::to_string(++made), at);
    GameObject* bag = At("BurgerPack", at + Vector3(0.3f, 0.6f, 0), go);
    bag->SetActive(false);
    At("Tray", at + Vector3(0, 1.0f, 0.3f), go)->SetActive(false);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2.7f;
    agent->radius = 0.25f;
    return go->AddComponent<AI::Customer>();
  }
  // Gives "" while there is no context or no current state yet, so it can be called at any moment
  // of a customer's life.
  static std::string StateOf(const AI::Customer* c) {
    auto* ctx = c->stateContext();
    return ctx && ctx->currentState() ? ctx->currentState()->Name() : "";
  }
  /// Ticks until `done` or `seconds` have run; the names of the states `c` passed through.
  std::vector<std::string> Follow(const AI::Customer* c, const std::function<bool()>& done, float seconds) {
    std::vector<std::string> seen;
    // Counts 60 ticks to the second: 120 seconds are at most 7200 ticks. Running out of time is
    // not reported here; the caller sees it in the states that are missing.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      rt->Tick();
      std::string s = c->gameObject()->activeSelf() ? StateOf(c) : "inactive";
      // Only changes are recorded, so a state held for many frames appears once, but one entered
      // again later appears again. This comes before `done()`, so the state that ends the run is
      // in the list too.
      if (seen.empty() || seen.back() != s) seen.push_back(s);
      if (done()) break;
    }
    return seen;
  }

  std::unique_ptr<engine::Runtime> rt;
  AI::RestaurantStats* stats = nullptr;
  Shop::Shop* shop = nullptr;
  AI::Cafe* cafe = nullptr;
  AI::InteractionManager* bathroom = nullptr;
  int made = 0;
  int barsCompleted = 0;
};

TEST_F(CustomerTest, BuysEatsUsesTheBathroomAndGoesHome) {
  AI::Customer* c = MakeCustomer({0, 0, -4});
  bool trayShownAtTable = false;
  cafe->_seats[0]->OnSeated.Add(ZarvoApp::Utils::MakeObserver<>([&] { trayShownAtTable = true; }));
  int reached = 0;
  bathroom->_points[0]->OnReached.AddListener([&] { ++reached; });

  // Arriving home deactivates the customer, which ends the run well before the limit if all goes
  // right.
  auto seen = Follow(c, [&] { return !c->gameObject()->activeSelf(); }, 120);
  const std::vector<std::string> expected = {"BuyingState", "GoToSeatState", "EatState", "GoFromSeatState",
                                             "GoToBathroomState", "GoAwayState", "inactive"};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(trayShownAtTable);
  EXPECT_FALSE(cafe->_seats[0]->_tray->activeSelf()) << "the table tray hides when the seat is left";
  EXPECT_FALSE(cafe->_seats[0]->IsOcuppied);
  EXPECT_FALSE(bathroom->_points[0]->IsOccupied());
  EXPECT_FALSE(shop->_queuePoints[0]->IsOccupied());
  EXPECT_EQ(reached, 1) << "the bathroom place is reached once per visit, however long the stay";
  EXPECT_EQ(barsCompleted, 2) << "the counter's bar and the bathroom place's bar";
  const AI::RestaurantCounts& n = stats->counts();
  EXPECT_EQ(n.spawned, 1);
  EXPECT_EQ(n.served, 1);
  EXPECT_EQ(n.ateAtTable, 1);
  EXPECT_EQ(n.usedBathroom, 1);
  EXPECT_EQ(n.wentHome, 1);
  EXPECT_EQ(n.tookBag, 0);
  EXPECT_GT(n.longestQueueWait, 0.0);
  // The walk from z -4 to the counter at z 6 is 10 units, about 3.7 s at speed 2.7; even with the
  // 5 s of the counter's bar added that is 8.7 s, under the limit.
  EXPECT_LT(n.longestQueueWait, 10.0);
}

TEST_F(CustomerTest, EverySeatTakenMeansABagHomeAndNeverTheWayToASeat) {
  // The seats are marked taken without anyone sitting there, so none comes free during the test.
  for (auto& s : cafe->_seats) s->IsOcuppied = true;
  AI::Customer* c = MakeCustomer({0, 0, -4});
  GameObject* bag = AI::FindDescendant(c->gameObject(), "BurgerPack");
  bool bagShown = false;
  auto seen = Follow(c, [&] {
    // Remembers that the bag was seen in any frame, whatever its state is by the end.
    bagShown = bagShown || bag->activeSelf();
    return !c->gameObject()->activeSelf();
  }, 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"BuyingState", "GoAwayState", "inactive"}));
  EXPECT_TRUE(bagShown);
  EXPECT_EQ(stats->counts().tookBag, 1);
  EXPECT_EQ(stats->counts().ateAtTable, 0);
}

TEST_F(CustomerTest, TwoBuyersInARowGetDifferentSeatsAndTheSecondWaitsInTheQueue) {
  AI::Customer* a = MakeCustomer({0, 0, -4});
  AI::Customer* b = MakeCustomer({1, 0, -4});
  rt->Tick();
  EXPECT_EQ(StateOf(a), "BuyingState");
  EXPECT_EQ(StateOf(b), "MoveToState");
  AI::Seat* seatOfA = nullptr;
  Follow(b, [&] {
    // Keeps the first seat `a` gets, since its context may no longer hold one when `b` is served.
    if (!seatOfA) seatOfA = a->stateContext()->Seat;
    return StateOf(b) == "GoToSeatState";
  }, 40);
  ASSERT_NE(seatOfA, nullptr);
  ASSERT_EQ(StateOf(b), "GoToSeatState");
  EXPECT_NE(b->stateContext()->Seat, seatOfA);
  // Both are still taken: `a` eats for at least 10 s, while `b` needs only a step forward and 5 s
  // at the counter.
  EXPECT_TRUE(cafe->_seats[0]->IsOcuppied && cafe->_seats[1]->IsOcuppied);
}

TEST_F(CustomerTest, StandingUpWhileTheBathroomIsFullMeansGoingHome) {
  for (auto& p : bathroom->_points) p->Occupy();
  AI::Customer* c = MakeCustomer({0, 0, -4});
  // A place frees a moment after the stand-up decided: too late for this customer.
  auto seen = Follow(c, [&] {
    // Frees the place only once the customer is in GoAwayState, so the expected list proves that
    // the choice made on standing up is not taken back.
    if (StateOf(c) == "GoAwayState") bathroom->_points[0]->UnOccupy();
    return !c->gameObject()->activeSelf();
  }, 120);
  EXPECT_EQ(seen, (std::vector<std::string>{"BuyingState", "GoToSeatState", "EatState", "GoFromSeatState", "GoAwayState",
                                            "inactive"}));
  EXPECT_EQ(stats->counts().usedBathroom, 0);
}

TEST_F(CustomerTest, AFullQueueSendsTheCustomerStrollingWithIdlePausesUntilCalled) {
  for (auto& p : shop->_queuePoints) p->Occupy();  // every place taken
  AI::Customer* c = MakeCustomer({0, 0, -4});
  // The condition is never true, so all 30 seconds run: enough for a stroll, a pause of at most 15
  // s and the start of the next stroll.
  auto seen = Follow(c, [] { return false; }, 30);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], "PatrolState");
  EXPECT_EQ(seen[1], "IdleState");
  EXPECT_EQ(seen[2], "PatrolState");
  EXPECT_EQ(shop->_customers.size(), 1u);
  // A purchase ends: the strolling customer is called to the counter.
  shop->_queuePoints[0]->UnOccupy();
  // No tick runs after the place is freed, so the call to the counter has to happen within
  // UnOccupy itself.
  EXPECT_EQ(StateOf(c), "BuyingState");
}

TEST_F(CustomerTest, AReactivatedCustomerRegistersAgainAndKeepsItsDrawnDurations) {
  AI::Customer* c = MakeCustomer({0, 0, -4});
  Follow(c, [&] { return !c->gameObject()->activeSelf(); }, 120);
  ASSERT_FALSE(c->gameObject()->activeSelf());
  auto* eat = static_cast<AI::States::EatState*>(c->stateContext()->EatState);
  // The value is copied before the second visit, to compare with what the same state object holds
  // afterwards.
  const float eating = eat->_duration;
  EXPECT_GE(eating, 10.0f);
  EXPECT_LE(eating, 25.0f);
  c->gameObject()->SetActive(true);
  c->transform()->set_position({0, 0, -4});
  // Again without a tick: activation alone registers the customer and sends it to the free
  // counter. It also counts as a new spawn, hence 2 below.
  EXPECT_EQ(StateOf(c), "BuyingState");
  EXPECT_EQ(stats->counts().spawned, 2);
  EXPECT_EQ(eat->_duration, eating);
}

// ---- the context on its own ------------------------------------------------------------------

TEST(CharacterStateContextTest, EachCharacterOwnsItsStatesAndTheirCounters) {
  engine::Runtime rt;
  rt.CreateScene("C");
  engine::Random::InitState(11);
  AI::StateContextData data;
  data.Behaviour = At("A", {})->AddComponent<AI::RestaurantStats>();  // any component stands in for the owner
  // Both contexts are built from the same data, so whatever differs between them belongs to the
  // context and not to its input.
  AI::CharacterStateContext a(data), b(data);
  EXPECT_NE(a.PatrolState, b.PatrolState);
  for (AI::State* s : a.idleStates()) {
    auto* idle = static_cast<AI::States::IdleState*>(s);
    EXPECT_GE(idle->_duration, 7.0f);
    EXPECT_LE(idle->_duration, 15.0f);
  }
  auto* idleA = static_cast<AI::States::IdleState*>(a.idleStates()[0]);
  auto* idleB = static_cast<AI::States::IdleState*>(b.idleStates()[0]);
  a.SetState(idleA);
  // Moves the clock on, so that the Do call below has a frame time above zero to add to the
  // counter.
  rt.Tick();
  a.Do();
  EXPECT_GT(idleA->_durationCounter, 0.0f);
  // Exactly zero, since `b` was never run; a state object shared by both contexts would show the
  // time of `a` here.
  EXPECT_EQ(idleB->_durationCounter, 0.0f);
  // Without an animator or an agent the helpers do nothing (a body without a look).
  a.DisableAllBoolParameters();
  EXPECT_FALSE(a.Arrived());
}

}  // namespace
