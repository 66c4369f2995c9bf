// The living restaurant in the shipped game scene, on the simulated clock: customers queue, buy,
// eat, use the bathroom and go home for half an hour while the invariants hold every half second:
//   - no seat, queue place, counter, bathroom place or kitchen place is held by two characters;
//   - every customer that joins the queue has left the scene within a bound made of the timers
//     (buying, eating, standing up, the bathroom) and the walks between the places;
//   - nobody stands still outside a state that waits;
//   - every walking agent is on the navigation surface;
//   - nothing piles up: the scene's objects, the crowd's agents and the shop's lists stay bounded;
//   - nobody is on a shop's waiting list while it has a free place, and its places are held by
//     exactly the customers of its queue.
#include "Snackora.AI/Api/Customer.h"
#include "Snackora.AI/Api/InteractionManager.h"
#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.AI/Api/RestaurantStats.h"
#include "Snackora.AI/Api/Shop.h"
#include "Snackora.AI/Api/States.h"
#include "Snackora.AI/Api/Trace.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "game/Cars/Car.h"
#include "game/Playground/Playground.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AI::CharacterStateContext;

/// The place a character holds in its current state, or nullptr.
const AI::InteractionPoint* HeldPlace(const CharacterStateContext& c) {
  const AI::State* s = c.currentState();
  if (!s) return nullptr;
  const bool atPlace = s == c.MoveToState || s == c.BuyingState || s == c.GotoBathroomState || s == c.CookingState ||
                       s == c.FightFireState || std::find(c.waitStates().begin(), c.waitStates().end(), s) != c.waitStates().end();
  return atPlace ? c.InteractionLocation : nullptr;
}

/// Shows the unit's look at `level` at once, as a purchase in the running game does (the
/// restaurant object named `unit` carries the upgradable view).
void Buy(const std::string& unit, int32_t level) {
  engine::GameObject* go = engine::GameObject::Find(unit);
  ASSERT_TRUE(go) << unit;
  auto* view = go->GetComponentInChildren<ZarvoApp::Balance::UpgradableView::Impl::Default::UpgradableView>(true);
  ASSERT_TRUE(view) << unit;
  view->UpdateSkin(level, true);
}

/// The scene's live objects: what FindObjectsOfType<engine::Transform>(true) counts (each object
/// has its transform), without casting every component of the scene.
size_t LiveObjects() {
  size_t n = 0;
  for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
    for (const auto& go : scene->allObjects())
      if (!go->life()->pendingDestroy && !go->life()->destroyed) ++n;
  return n;
}

struct Watch {
  engine::Vector3 lastPosition;
  double stillSince = -1.0;
};

class RestaurantSimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spine_test::RegisterTypes();
    engine::Random::InitState(1);
    log = std::make_unique<engine::ScopedLogCapture>();
    rt = std::make_unique<engine::Runtime>();
    ASSERT_TRUE(rt->LoadSceneNow("MainScene"));  // switches to the launcher, which loads it again
  }
  void TearDown() override {
    rt.reset();
    AI::Kitchen::Kitchen::FireActive = false;
  }

  std::string Describe(const AI::Customer& c) const {
    std::ostringstream o;
    const CharacterStateContext* ctx = c.stateContext();
    const auto p = c.transform()->position();
    o << c.gameObject()->name() << " at (" << p.x << ", " << p.z << ") in "
      << (ctx && ctx->currentState() ? ctx->currentState()->Name() : "none");
    if (c.agent())
      o << ", v " << c.agent()->velocity().magnitude() << " speed " << c.agent()->speed << (c.agent()->isStopped ? " stopped" : "") << ", remaining " << c.agent()->remainingDistance() << (c.agent()->pathPending() ? " (pending)" : "")
        << (c.agent()->isOnNavMesh() ? "" : " off the mesh");
    if (c.agent() && c.agent()->isOnNavMesh()) {
      engine::NavMeshPath path;
      engine::NavMesh::CalculatePath(p, c.agent()->destination(), path);
      o << ", path";
      for (auto& q : path.corners) o << " (" << q.x << ", " << q.z << ")";
    }
    return o.str();
  }

  spine_test::TempDataDir data;
  std::unique_ptr<engine::ScopedLogCapture> log;
  std::unique_ptr<engine::Runtime> rt;
};

TEST_F(RestaurantSimulationTest, HalfAnHourOfCustomersKeepsEveryInvariant) {
  rt->RunSeconds(2.0);
  // A fresh game has the bathroom, the drive-in and the second till for sale, and those do not
  // serve until bought: buy them (two cubicles), so every part of the day is exercised.
  Buy("Fixtures", 3);
  Buy("DriveInWindow", 1);
  Buy("SecondCounter", 1);
  auto* stats = AI::RestaurantStats::Instance.get();
  const auto shops = engine::Object::FindObjectsOfType<Shop::Shop>();
  // The main till, the second one, and the cashiers the counters add with their levels.
  ASSERT_TRUE(stats && shops.size() == 5u) << (*log)->Dump();
  const Shop::Shop* shop = *std::max_element(shops.begin(), shops.end(), [](const Shop::Shop* a, const Shop::Shop* b) {
    return a->_queuePoints.size() < b->_queuePoints.size();
  });
  const auto staff = engine::Object::FindObjectsOfType<AI::Kitchen::KitchenStaff>();
  EXPECT_EQ(staff.size(), 3u);

  // The longest a queued customer may take to leave: every place ahead buys (5 s each, after the
  // buyer has walked up to the counter, from as far as the street), then it walks to a seat, eats
  // (at most 25 s), stands up (2 s), walks to the bathroom, stays 8 s and walks home. A walk is
  // bounded by the longest leg in the scene at walking speed, with room for detours and crowding.
  const double places = static_cast<double>(shop->_queuePoints.size());
  const double walk = 80.0 / 2.7;  // the far spawn and home points lie about 55 m from the counter
  const double bound = places * (walk + 5.0) + walk + 25.0 + 2.0 + walk + 8.0 + walk;

  std::map<const AI::Customer*, double> queuedAt;
  std::map<const void*, Watch> watch;
  std::set<const AI::Customer*> everQueued;
  const double end = engine::Time::timeAsDouble() + 30.0 * 60.0;
  int failures = 0;
  auto everyone = [&] {
    std::string out;
    for (auto* c : engine::Object::FindObjectsOfType<AI::Customer>()) out += "  " + Describe(*c) + "\n";
    return out;
  };
  auto fail = [&](const std::string& what) {
    if (++failures <= 10)
      ADD_FAILURE() << "at " << engine::Time::timeAsDouble() << " s: " << what << (failures == 1 ? "\nthen:\n" + everyone() : "");
  };

  // Ten minutes in, the kitchen catches fire: the cooks panic, then put it out from their places.
  const double fireAt = engine::Time::timeAsDouble() + 10.0 * 60.0;
  auto* fire = engine::Object::FindObjectOfType<AI::Kitchen::Fire>();
  ASSERT_TRUE(fire);
  EXPECT_FALSE(fire->isBurning()) << "the kitchen burns before anything set it on fire";
  // Every character comes from a fixed pool or is placed once: after the start the scene makes
  // no new objects for good, and the shop never lists more customers than the pool holds.
  const size_t customers = engine::Object::FindObjectsOfType<AI::Customer>(true).size();
  size_t objects = 0;
  // The customers are looked up again whenever the scene's objects change (a look placed, a
  // customer made): a scan of the whole scene every half second was most of this test's time.
  std::vector<engine::Ref<AI::Customer>> pool;
  size_t poolObjects = 0;
  bool lit = false;
  while (engine::Time::timeAsDouble() < end && failures < 10) {
    rt->RunFrames(30);
    const double now = engine::Time::timeAsDouble();
    const size_t objectsNow = LiveObjects();
    if (objects == 0) objects = objectsNow;
    if (objectsNow != poolObjects) {
      pool.clear();
      for (AI::Customer* c : engine::Object::FindObjectsOfType<AI::Customer>(true)) pool.emplace_back(c);
      poolObjects = objectsNow;
    }
    if (objectsNow > objects + 8) fail("the scene grew from " + std::to_string(objects) + " to " + std::to_string(objectsNow) + " objects");
    size_t listed = 0;
    for (const auto* s : shops) listed += s->_customers.size() + s->_customersInQueue.size();
    if (listed > customers)
      fail("the shops list " + std::to_string(listed) + " customers of " +
           std::to_string(customers));
    if (engine::NavWorld* world = engine::NavWorld::Find(); world && world->agentCount() > static_cast<int32_t>(customers) + 16)
      fail("the crowd holds " + std::to_string(world->agentCount()) + " agents");
    if (now >= fireAt && !lit) {
      lit = true;
      AI::Kitchen::Kitchen::SetFireActive(true);
      rt->Tick();
      EXPECT_TRUE(fire->isBurning());
      for (auto* s : staff) EXPECT_EQ(s->stateContext()->currentState(), s->stateContext()->PanicState);
    }
    // Who holds what, named only when a check fails (a description walks the holder's path).
    using Namer = std::function<std::string()>;
    std::map<const AI::InteractionPoint*, Namer> holders;
    std::map<const AI::Seat*, Namer> seated;
    auto hold = [&](const CharacterStateContext& ctx, const Namer& who) {
      if (const AI::InteractionPoint* p = HeldPlace(ctx)) {
        auto [it, fresh] = holders.emplace(p, who);
        if (!fresh) fail(p->gameObject()->name() + " held by " + it->second() + " and " + who());
      }
      if (ctx.Seat) {
        auto [it, fresh] = seated.emplace(ctx.Seat, who);
        if (!fresh) fail(ctx.Seat->gameObject()->name() + " taken by " + it->second() + " and " + who());
      }
    };
    std::set<AI::ICustomer*> inQueue;
    for (const auto* s : shops) {
      inQueue.insert(s->_customersInQueue.begin(), s->_customersInQueue.end());
      if (!s->_customers.empty() && s->GetPositionInQueue() >= 0)
        fail(s->gameObject()->name() + " has " + std::to_string(s->_customers.size()) + " waiting while place " +
             std::to_string(s->GetPositionInQueue()) + " is free");
      for (size_t i = 1; i < s->_queuePoints.size(); ++i)
        if (s->_queuePoints[i]->IsOccupied() != (i < s->_customersInQueue.size()))
          fail(s->gameObject()->name() + " place " + std::to_string(i) + (s->_queuePoints[i]->IsOccupied() ? " is held with " : " is free with ") +
               std::to_string(s->_customersInQueue.size()) + " in the queue");
    }
    for (const auto& ref : pool) {
      AI::Customer* c = ref.get();
      if (!c) continue;
      const bool active = c->gameObject()->activeInHierarchy();
      if (!active) {
        if (queuedAt.erase(c)) watch.erase(c);
        continue;
      }
      const CharacterStateContext* ctx = c->stateContext();
      if (!ctx) continue;
      const Namer who = [this, c] { return Describe(*c); };
      hold(*ctx, who);
      if (inQueue.count(c) && !queuedAt.count(c)) {
        queuedAt[c] = now;
        everQueued.insert(c);
      }
      if (auto it = queuedAt.find(c); it != queuedAt.end() && now - it->second > bound)
        fail(who() + " joined the queue " + std::to_string(now - it->second) + " s ago (bound " + std::to_string(bound) + " s)");
      // Standing still is only for the states that wait.
      Watch& w = watch[c];
      const engine::Vector3 p = c->transform()->position();
      if (ctx->currentState()->Waits() || engine::Vector3::Distance(p, w.lastPosition) > 0.05f) {
        w.stillSince = now;
        w.lastPosition = p;
      } else if (now - w.stillSince > 10.0) {
        fail(who() + " has stood still for " + std::to_string(now - w.stillSince) + " s");
        w.stillSince = now;
      }
      if (c->agent() && c->agent()->enabled()) {
        engine::NavMeshHit hit;
        if (!c->agent()->isOnNavMesh() || !engine::NavMesh::SamplePosition(p, hit, 0.6f)) fail(who() + " is off the navigation surface");
      }
    }
    for (auto* s : staff) hold(*s->stateContext(), [s] { return s->gameObject()->name(); });
  }

  EXPECT_FALSE(fire->isBurning()) << "put out by the cook at the fire's place";
  EXPECT_FALSE(AI::Kitchen::Kitchen::FireActive) << "the fire put out clears the kitchen's fire flag";
  for (auto* s : staff) EXPECT_EQ(s->stateContext()->currentState(), s->stateContext()->CookingState) << s->gameObject()->name();
  auto* window = engine::Object::FindObjectOfType<Cars::DriveInCabin>();
  ASSERT_TRUE(window);
  EXPECT_GT(window->served(), 20) << "cars keep coming round to the drive-in window";

  const AI::RestaurantCounts& n = stats->counts();
  EXPECT_GT(n.served, 100) << stats->Summary();
  EXPECT_GT(n.ateAtTable, 0) << stats->Summary();
  EXPECT_GT(n.usedBathroom, 0) << stats->Summary();
  EXPECT_GT(n.wentHome, 50) << stats->Summary();
  EXPECT_GE(static_cast<int64_t>(everQueued.size()), 10);
}

// What is for sale does not work, and starts working as soon as it is bought, without a restart.
// A new restaurant opens with its bathroom's first cubicle and the drive-in window built: those
// work from the start; the rest waits for its purchase.
TEST_F(RestaurantSimulationTest, UnitsForSaleDoNotServeUntilBought) {
  rt->RunSeconds(2.0);
  auto active = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
  };
  struct Case {
    const char* unit;   // the restaurant's upgradable object
    int32_t level;      // the level bought
    bool startsBuilt;   // a new restaurant has it
    std::function<bool()> works;
  };
  const std::vector<Case> cases = {
      {"Fixtures", 1, true,
       [] {
         engine::GameObject* go = engine::GameObject::Find("BathroomPlaces");
         auto* m = go ? go->GetComponent<AI::InteractionManager>() : nullptr;
         return m && m->HasFreePoints();
       }},
      {"DriveInWindow", 1, true,
       [&] {
         return !engine::Object::FindObjectsOfType<Cars::DriveInCabin>().empty() && active("Car0");
       }},
      {"PlaygroundEquipment", 1, false,
       [&] { return engine::Object::FindObjectsOfType<Playground::RunnerKid>().size() == 3 && active("Catcher"); }},
      {"SecondCounter", 1, false,
       [] {
         engine::GameObject* go = engine::GameObject::Find("SecondTill");
         auto* shop = go ? go->GetComponent<Shop::Shop>() : nullptr;
         return shop && shop->IsOpen();
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.works(), c.startsBuilt) << c.unit << (c.startsBuilt ? " does not work in a new restaurant" : " works while for sale");
  }
  auto* second = engine::GameObject::Find("SecondTill")->GetComponent<Shop::Shop>();
  ASSERT_TRUE(second);
  rt->RunSeconds(60.0);
  EXPECT_TRUE(second->_customers.empty() && second->_customersInQueue.empty()) << "customers sent to a till for sale";

  for (const Case& c : cases) {
    if (!c.startsBuilt) Buy(c.unit, c.level);
  }
  rt->RunSeconds(1.0);
  // (The built ones were checked at the start: by now a guest may hold the one bathroom place.)
  for (const Case& c : cases) {
    if (!c.startsBuilt) {
      EXPECT_TRUE(c.works()) << c.unit << " does not work once bought";
    }
  }

  // And they serve: cars stop at the window, customers queue at the second till.
  int32_t queuedAtSecond = 0;
  for (int i = 0; i < 240; ++i) {
    rt->RunSeconds(0.5);
    queuedAtSecond = std::max<int32_t>(queuedAtSecond, static_cast<int32_t>(second->_customersInQueue.size()));
  }
  auto* window = engine::Object::FindObjectOfType<Cars::DriveInCabin>();
  ASSERT_TRUE(window);
  EXPECT_GT(window->served(), 0);
  EXPECT_GT(queuedAtSecond, 0);
  EXPECT_GT(AI::RestaurantStats::Instance->counts().usedBathroom, 0) << AI::RestaurantStats::Instance->Summary();
}

}  // namespace

namespace {

// The QA trace: every line is a JSON object with the five fields, in time order, and each
// customer's changes chain (a line's "from" is the previous line's "to") through the states the
// customers go through.
TEST_F(RestaurantSimulationTest, TheTraceHasOneLinePerStateChangeInOrder) {
  const std::filesystem::path file = data.dir / "trace.jsonl";
  ASSERT_TRUE(AI::Trace::Open(file.string()));
  rt->RunSeconds(180.0);
  AI::Trace::Close();
  std::ifstream in(file);
  std::string line;
  std::map<std::string, std::string> lastTo;
  std::set<std::string> reached;
  double lastT = 0.0;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object()) << line;
    for (const char* key : {"t", "id", "from", "to", "place"}) ASSERT_TRUE(j.contains(key)) << key << " in " << line;
    const double t = j["t"].get<double>();
    EXPECT_GE(t, lastT) << line;
    lastT = t;
    const std::string id = j["id"].get<std::string>(), from = j["from"].get<std::string>(), to = j["to"].get<std::string>();
    EXPECT_NE(from, to) << line;
    if (auto it = lastTo.find(id); it != lastTo.end()) {
      EXPECT_EQ(from, it->second) << line;
    }
    lastTo[id] = to;
    if (id.rfind("Customer", 0) == 0) reached.insert(to);
    if (to == "BuyingState") {
      EXPECT_NE(j["place"].get<std::string>().find("/QueuePlace0"), std::string::npos) << line;
    }
    // Walking in, strolling and going home head for no place (not the till of the last visit).
    if (to == "WalkInState" || to == "PatrolState" || to == "GoAwayState") {
      EXPECT_EQ(j["place"], "") << line;
    }
  }
  EXPECT_GT(lines, 50);
  for (const char* state : {"BuyingState", "GoToSeatState", "EatState", "GoFromSeatState", "GoAwayState", "Home"})
    EXPECT_TRUE(reached.count(state)) << "no customer reached " << state;
}

}  // namespace
