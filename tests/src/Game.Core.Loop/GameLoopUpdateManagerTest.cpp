/*
 * Checks how GameLoopUpdateManager walks its list of components each frame. Tickers write their
 * names into one shared log, so after rt.Tick() the log shows who was called and in what order.
 * Their onTick hook changes the list in the middle of a walk, which pins down that the walk goes
 * by position over the live list. The last test covers the single live Instance and its
 * replacement.
 */
#include "Game.Core.Loop/GameLoopUpdateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Game::Core::Public::GameLoopUpdateManager;
using Game::Core::Public::IUpdateableComponent;

struct Ticker : IUpdateableComponent {
  Ticker(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
  void OnUpdate(float deltaTime) override {
    log.push_back(name);
    lastDelta = deltaTime;
    // Runs after the name is logged, so a ticker that removes itself still shows up for that
    // frame. Calling an empty std::function would throw, hence the test.
    if (onTick) onTick();
  }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onTick;
  float lastDelta = 0;
};

class GameLoopUpdateManagerTest : public ::testing::Test {
 protected:
  GameLoopUpdateManagerTest() {
    rt.CreateScene("Test");
    manager = engine::GameObject::Create("Loop")->AddComponent<GameLoopUpdateManager>();
  }
  engine::Runtime rt;
  GameLoopUpdateManager* manager = nullptr;
  std::vector<std::string> log;
};

TEST_F(GameLoopUpdateManagerTest, TicksInRegistrationOrderOncePerFrameWithTheFrameDelta) {
  Ticker a("a", log), b("b", log);
  manager->RegisterUpdateableComponent(&b);
  manager->RegisterUpdateableComponent(&a);
  // The list stays b, a: registering again neither adds an entry nor moves the old one.
  manager->RegisterUpdateableComponent(&b);  // duplicate: still one entry
  rt.Tick();
  rt.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b", "a"}));
  EXPECT_FLOAT_EQ(a.lastDelta, 1.0f / 60.0f);
  manager->DeregisterUpdateableComponent(&a);
  Ticker stranger("x", log);
  manager->DeregisterUpdateableComponent(&stranger);  // not in the list: ignored
  EXPECT_EQ(manager->count(), 1u);
}

TEST_F(GameLoopUpdateManagerTest, RemovalDuringTheWalkSkipsTheNextEntryForThatFrameOnly) {
  Ticker a("a", log), b("b", log), c("c", log), d("d", log);
  // b sits at index 1 of a, b, c, d. Its removal moves c to index 1 while the walk goes on to
  // index 2, now d.
  b.onTick = [&] { manager->DeregisterUpdateableComponent(&b); };
  for (Ticker* t : {&a, &b, &c, &d}) manager->RegisterUpdateableComponent(t);
  rt.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"})) << "c shifts into b's place and misses this frame";
  log.clear();
  rt.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(GameLoopUpdateManagerTest, ComponentAddedDuringTheWalkIsTickedInTheSameFrame) {
  Ticker a("a", log), late("late", log);
  // The list grows from one entry to two while index 0 runs, and the walk still reaches index 1.
  a.onTick = [&] { manager->RegisterUpdateableComponent(&late); };
  manager->RegisterUpdateableComponent(&a);
  rt.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
}

TEST_F(GameLoopUpdateManagerTest, SecondManagerRemovesOnlyItsOwnComponent) {
  ASSERT_EQ(GameLoopUpdateManager::Instance.get(), manager);
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<GameLoopUpdateManager>();
  rt.Tick();
  EXPECT_EQ(GameLoopUpdateManager::Instance.get(), manager);
  EXPECT_TRUE(other->alive());
  EXPECT_EQ(other->GetComponent<GameLoopUpdateManager>(), nullptr);

  // Once the live manager is destroyed it counts as absent: the next one takes over.
  engine::Object::Destroy(manager->gameObject());
  rt.Tick();
  EXPECT_FALSE(GameLoopUpdateManager::Instance);
  // Works on the same object because its earlier, surplus manager was removed while the object
  // itself stayed.
  auto* next = other->AddComponent<GameLoopUpdateManager>();
  EXPECT_EQ(GameLoopUpdateManager::Instance.get(), next);
}

}  // namespace
