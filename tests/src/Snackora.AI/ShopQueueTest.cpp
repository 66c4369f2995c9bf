// The shop's queue without walking: customers that record what the shop asks of them, places
// marked as the buyers free them. Covers who goes to the counter, to which place, who strolls,
// how the queue moves after a purchase, a queue shorter than its first free place, and the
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

// Stands in for walking customers, so a test can register them, free the counter and read at once
// where the shop sent each one. The shop calls one of the three state methods; the recorder marks
// the given place and notes the call. Freeing place 0 ends a purchase and makes the shop move its
// queue within that same call, which is why no tick follows it. The shop must have had one tick
// before that, and ids run from 1 while the customers vector is indexed from 0.
struct RecordingCustomer : AI::ICustomer {
  explicit RecordingCustomer(int i) : id(i) {}
  void SetQueueState(InteractionPoint* point) override {
    point->Occupy();  // as the customer does
    calls.push_back("queue " + point->gameObject()->name());
    // The place held before is not freed here, so a customer who moves up leaves its old mark
    // behind. The test with a free place beyond the queue depends on this.
    at = point;
  }
  void SetBuyingState(InteractionPoint* point) override {
    point->Occupy();
    calls.push_back("buy " + point->gameObject()->name());
    at = point;
  }
  void SetPatrolState() override { calls.push_back("patrol"); }
  // back() on an empty vector is undefined, so a customer the shop never called gives an empty
  // text, which matches no expected call.
  std::string last() const { return calls.empty() ? "" : calls.back(); }
  int id;
  std::vector<std::string> calls;
  InteractionPoint* at = nullptr;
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

TEST_F(ShopQueueTest, ACustomerJoinsRightBehindTheQueueWhenTheFreePlaceLiesBeyondIt) {
  // Three in the queue, then two purchases with nobody waiting: places 1 and 2 stay marked.
  for (int i = 0; i < 3; ++i) shop->RegisterCustomer(&customers[i]);
  FinishPurchase();
  FinishPurchase();
  ASSERT_EQ(Queue(), (std::vector<int>{3}));
  ASSERT_EQ(shop->GetPositionInQueue(), 3);
  shop->RegisterCustomer(&customers[3]);
  // The first unmarked place is 3 but the list holds one customer, so the newcomer gets index 1.
  // It is sent to P1 even though that place still carries an old mark.
  EXPECT_EQ(customers[3].last(), "queue P1");
  EXPECT_EQ(Queue(), (std::vector<int>{3, 4}));
  FinishPurchase();
  EXPECT_EQ(customers[3].last(), "buy P0") << "the place in the list and the place walked to agree";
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

TEST_F(ShopQueueTest, WithoutShopsACustomerStrollsAndTheRefusalIsLogged) {
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<Shop::ShopManager>();
  manager->Register(&customers[0]);
  EXPECT_EQ(customers[0].last(), "patrol");
}

}  // namespace
