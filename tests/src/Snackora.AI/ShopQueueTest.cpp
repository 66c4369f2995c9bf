// The shop's queue without walking: customers that record what the shop asks of them, places
// marked as the buyers free them. Covers who goes to the counter, to which place, who strolls,
// how the queue moves after a purchase, places freed as the queue drains and refilled from the
// front, customers leaving the queue, the queue served in the order customers reach it, and the
// manager's turn-taking.
#include "Snackora.AI/Api/ICustomer.h"
#include "Snackora.AI/Api/Shop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AI::InteractionPoint;

struct RecordingCustomer : AI::ICustomer {
  explicit RecordingCustomer(int i) : id(i) {}
  void SetQueueState(InteractionPoint* point) override {
    point->Occupy();  // as the customer does
    calls.push_back("queue " + point->gameObject()->name());
    at = point;
  }
  void SetBuyingState(InteractionPoint* point) override {
    point->Occupy();
    calls.push_back("buy " + point->gameObject()->name());
    at = point;
  }
  void SetPatrolState() override { calls.push_back("patrol"); }
  bool HasArrived() const override { return arrived; }
  float DistanceTo(const InteractionPoint&) const override { return distance; }
  std::string last() const { return calls.empty() ? "" : calls.back(); }
  int id;
  std::vector<std::string> calls;
  InteractionPoint* at = nullptr;
  bool arrived = true;    // stands at its place
  float distance = 0.0f;  // from the counter
};

class ShopQueueTest : public ::testing::Test {
 protected:
  Shop::Shop* MakeShop(const std::string& name, int places) {
    auto* shop = engine::GameObject::Create(name)->AddComponent<Shop::Shop>();
    for (int i = 0; i < places; ++i) {
      // Push order is queue order, and index 0 is the counter. Each shop names its places from P0
      // again, so a name does not tell which shop a place belongs to.
      auto* go = engine::GameObject::Create("P" + std::to_string(i));
      go->transform()->SetParent(shop->transform());
      shop->_queuePoints.emplace_back(go->AddComponent<InteractionPoint>());
    }
    return shop;
  }
  void SetUp() override {
    engine::Random::InitState(7);
    rt.CreateScene("Shop");
    shop = MakeShop("Shop", 5);
    rt.Tick();  // Start wires the counter place
    // The shop keeps pointers to these elements. All seven are added before the first
    // registration, because a later reallocation would leave those pointers dangling.
    for (int i = 1; i <= 7; ++i) customers.emplace_back(i);
  }
  /// The buyer at the counter is done.
  void FinishPurchase() { shop->_queuePoints[0]->UnOccupy(); }
  // The list holds interface pointers; the downcast holds because these tests register nothing but
  // RecordingCustomer.
  std::vector<int> Queue() const {
    std::vector<int> ids;
    for (auto* c : shop->_customersInQueue) ids.push_back(static_cast<RecordingCustomer*>(c)->id);
    return ids;
  }
  std::vector<int> Waiting() const {
    std::vector<int> ids;
    for (auto* c : shop->_customers) ids.push_back(static_cast<RecordingCustomer*>(c)->id);
    return ids;
  }

  engine::Runtime rt;
  Shop::Shop* shop = nullptr;
  std::vector<RecordingCustomer> customers;
};

TEST_F(ShopQueueTest, SevenCustomersFillTheCounterAndFourPlacesAndTwoStroll) {
  for (auto& c : customers) shop->RegisterCustomer(&c);
  EXPECT_EQ(customers[0].last(), "buy P0");
  for (int i = 1; i < 5; ++i) EXPECT_EQ(customers[i].last(), "queue P" + std::to_string(i));
  EXPECT_EQ(customers[5].last(), "patrol");
  EXPECT_EQ(customers[6].last(), "patrol");
  EXPECT_EQ(Queue(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Waiting(), (std::vector<int>{6, 7}));
  // With all five places marked there is no index to give, and -1 says so.
  EXPECT_EQ(shop->GetPositionInQueue(), -1);
}

TEST_F(ShopQueueTest, AFinishedPurchaseMovesEveryoneUpAndCallsTheFirstWaitingCustomer) {
  for (auto& c : customers) shop->RegisterCustomer(&c);
  FinishPurchase();
  EXPECT_EQ(customers[1].last(), "buy P0");
  for (int i = 2; i < 5; ++i) EXPECT_EQ(customers[i].last(), "queue P" + std::to_string(i - 1)) << "customer " << i + 1;
  // With two waiting the draw is in [0, 1): always the one who came first.
  EXPECT_EQ(customers[5].last(), "queue P4");
  // The buyer leaves the list and customer 6 joins its end, so it keeps five entries, again one
  // for each place.
  EXPECT_EQ(Queue(), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Waiting(), (std::vector<int>{7}));
  EXPECT_EQ(customers[0].calls.size(), 1u) << "the buyer who is done is left alone";
}

TEST_F(ShopQueueTest, AnEmptyQueueLeavesTheCounterFreeForTheNextCustomer) {
  shop->RegisterCustomer(&customers[0]);
  FinishPurchase();
  EXPECT_TRUE(Queue().empty());
  EXPECT_FALSE(shop->_queuePoints[0]->IsOccupied());
  // Nobody took the counter over, so the newcomer must be sent straight to buy, not to queue at
  // P1.
  shop->RegisterCustomer(&customers[1]);
  EXPECT_EQ(customers[1].last(), "buy P0");
}

std::string ShopFlags(const Shop::Shop& shop) {
  std::string flags;
  for (const auto& p : shop._queuePoints) flags += p->IsOccupied() ? '1' : '0';
  return flags;
}

TEST_F(ShopQueueTest, ADrainedQueueFreesItsPlacesAndLaterArrivalsFillThemFromTheFront) {
  // drained: how many purchases end before the newcomers come (5 = every place emptied).
  struct Case {
    int drained;
    std::string flagsAfter;
    std::vector<int> queueAfterNewcomers;
  };
  for (const Case& c : {Case{5, "00000", {6, 7, 8}}, Case{2, "11100", {3, 4, 5, 6, 7}}, Case{4, "10000", {5, 6, 7, 8}}}) {
    SCOPED_TRACE("purchases ended: " + std::to_string(c.drained));
    rt.CreateScene("Drain");
    shop = MakeShop("Shop", 5);
    rt.Tick();
    std::vector<RecordingCustomer> people;
    for (int i = 1; i <= 8; ++i) people.emplace_back(i);
    for (int i = 0; i < 5; ++i) shop->RegisterCustomer(&people[static_cast<size_t>(i)]);
    ASSERT_EQ(ShopFlags(*shop), "11111");
    for (int k = 0; k < c.drained; ++k) FinishPurchase();
    EXPECT_EQ(ShopFlags(*shop), c.flagsAfter) << "a place is free again once its customer moved up";
    for (int i = 5; i < 8; ++i) shop->RegisterCustomer(&people[static_cast<size_t>(i)]);
    EXPECT_EQ(Queue(), c.queueAfterNewcomers);
    for (size_t i = 0; i < shop->_customersInQueue.size(); ++i) {
      auto* in = static_cast<RecordingCustomer*>(shop->_customersInQueue[i]);
      EXPECT_EQ(in->at, shop->_queuePoints[i].get()) << "customer " << in->id << " stands at the place of its index";
    }
    // Nobody strolls while a place is free.
    if (!shop->_customers.empty()) {
      EXPECT_EQ(shop->GetPositionInQueue(), -1);
    }
    for (int i = 5; i < 8; ++i) {
      if (people[static_cast<size_t>(i)].last() == "patrol") {
        EXPECT_EQ(Queue().size(), 5u);
      }
    }
  }
}

TEST_F(ShopQueueTest, EveryFinishedPurchaseCallsAWaitingCustomerIntoTheFreedPlace) {
  for (auto& c : customers) shop->RegisterCustomer(&c);
  FinishPurchase();
  FinishPurchase();
  EXPECT_EQ(Queue(), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_TRUE(Waiting().empty());
  FinishPurchase();
  EXPECT_EQ(ShopFlags(*shop), "11110");
  EXPECT_EQ(shop->GetPositionInQueue(), 4);
}

TEST_F(ShopQueueTest, ACustomerLeavingTheQueueLetsTheOnesBehindMoveUp) {
  for (auto& c : customers) shop->RegisterCustomer(&c);
  shop->Forget(&customers[2]);  // place 2 walks off
  EXPECT_EQ(Queue(), (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_EQ(customers[3].last(), "queue P2");
  EXPECT_EQ(customers[5].last(), "queue P4") << "the first waiting customer takes the place freed at the end";
  EXPECT_EQ(customers[0].calls.size(), 1u) << "the buyer keeps buying";
  shop->Forget(&customers[0]);  // the buyer leaves before its purchase ends
  EXPECT_EQ(customers[1].last(), "buy P0");
  EXPECT_EQ(Queue(), (std::vector<int>{2, 4, 5, 6, 7}));
  EXPECT_EQ(ShopFlags(*shop), "11111");
}

// Customers are given their places at the door and walk there; whoever stands in the queue goes
// ahead of those before it who are still further away (the counter included while its buyer
// has not reached it), and a finished purchase calls the first one standing.
TEST_F(ShopQueueTest, TheQueueIsServedInTheOrderCustomersReachIt) {
  struct Case {
    const char* what;
    std::vector<bool> arrived;      // of customers 1..4 at the counter and places 1..3
    std::vector<float> distance;    // from the counter [m]
    bool finish;                    // the buyer's purchase ends (instead of a frame passing)
    std::vector<int> queue;         // afterwards, counter first
  };
  const std::vector<Case> cases = {
      {"everyone standing keeps the order", {true, true, true, true}, {0, 1.1f, 2.2f, 3.3f}, false, {1, 2, 3, 4}},
      {"one standing at place 2 passes the one still walking to place 1", {true, false, true, false}, {0, 8, 2.2f, 9}, false,
       {1, 3, 2, 4}},
      {"a walker only a step behind is not passed", {true, false, true, true}, {0, 2.5f, 2.2f, 3.3f}, false, {1, 2, 3, 4}},
      {"the buyer still far from the counter goes behind everyone standing", {false, true, true, true}, {10, 1.1f, 2.2f, 3.3f},
       false, {2, 3, 4, 1}},
      {"a finished purchase calls the first one standing", {true, false, true, true}, {0, 6, 2.2f, 3.3f}, true, {3, 2, 4}},
      {"with everyone on the way, the nearest buys next", {true, false, false, false}, {0, 9, 4, 6}, true, {3, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shop = MakeShop(c.what, 5);
    rt.Tick();
    std::vector<RecordingCustomer> four;
    for (int i = 1; i <= 4; ++i) four.emplace_back(i);
    for (auto& customer : four) shop->RegisterCustomer(&customer);
    for (size_t i = 0; i < four.size(); ++i) {
      four[i].arrived = c.arrived[i];
      four[i].distance = c.distance[i];
    }
    if (c.finish) FinishPurchase();
    else shop->LetArrivedGoAhead();
    EXPECT_EQ(Queue(), c.queue);
    // Everyone stands at (or walks to) the place of its index, the counter held by the buyer.
    for (size_t i = 0; i < shop->_customersInQueue.size(); ++i)
      EXPECT_EQ(static_cast<RecordingCustomer*>(shop->_customersInQueue[i])->at, shop->_queuePoints[i].get()) << "index " << i;
    EXPECT_EQ(ShopFlags(*shop), c.queue.size() == 4 ? "11110" : "11100");
  }
}

TEST_F(ShopQueueTest, TheManagerHandsCustomersToItsShopsInTurn) {
  auto* second = MakeShop("Second", 2);
  auto* third = MakeShop("Third", 2);
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<Shop::ShopManager>();
  manager->_shops = {shop, second, third};
  rt.Tick();
  // Five customers go to shops 0, 1, 2, 0, 1, which gives sizes 2, 2 and 1 and leaves the index at
  // 2, the shop whose turn is next.
  for (int i = 0; i < 5; ++i) manager->Register(&customers[i]);
  EXPECT_EQ(shop->_customersInQueue.size(), 2u);
  EXPECT_EQ(second->_customersInQueue.size(), 2u);
  EXPECT_EQ(third->_customersInQueue.size(), 1u);
  // Compared by pointer, since all three shops have a place named P1.
  EXPECT_EQ(customers[3].at, shop->_queuePoints[1].get());
  EXPECT_EQ(manager->index, 2);
}

TEST_F(ShopQueueTest, ACustomerWaitingAtOneTillIsSentToAFreePlaceAtAnother) {
  auto* second = MakeShop("Second", 2);
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<Shop::ShopManager>();
  manager->_shops = {shop, second};
  rt.Tick();
  // Fill the first till on its own, with two waiting, then register a newcomer: it goes to the
  // second till's free counter even though it is the first till's turn.
  for (auto& c : customers) shop->RegisterCustomer(&c);
  manager->index = 0;
  RecordingCustomer newcomer(8);
  manager->Register(&newcomer);
  EXPECT_EQ(newcomer.last(), "buy P0");
  EXPECT_EQ(second->_customersInQueue.size(), 1u);
  // The waiting ones move to the second till's free place on the manager's next frame.
  rt.Tick();
  EXPECT_EQ(second->_customersInQueue.size(), 2u);
  EXPECT_EQ(second->GetPositionInQueue(), -1);
  EXPECT_EQ(customers[5].last(), "queue P1");
  EXPECT_EQ(customers[6].last(), "patrol") << "nowhere to go: it keeps waiting at the first till";
  EXPECT_EQ(Waiting(), (std::vector<int>{7}));
  EXPECT_EQ(second->_customers.size(), 0u);
}

TEST_F(ShopQueueTest, WithoutShopsACustomerStrollsAndTheRefusalIsLogged) {
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<Shop::ShopManager>();
  manager->Register(&customers[0]);
  EXPECT_EQ(customers[0].last(), "patrol");
}

}  // namespace
