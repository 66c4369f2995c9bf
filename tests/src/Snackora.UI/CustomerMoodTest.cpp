// A customer's mood bubble draws its cross and bored faces only while the customer has waited:
// the bubble alone, and the customers of a brand-new restaurant in the shipped scene.
#include "Snackora.AI/Api/Customer.h"
#include "Snackora.UI/Api/CustomerMood.h"
#include "Snackora.UI/Api/SpritesCollection.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// The sprites are separate blank objects, so a face can be told apart only by its address, and two
// collections made here never share one.
std::shared_ptr<UI::SpritesCollection> Collection(int n) {
  auto c = std::make_shared<UI::SpritesCollection>();
  for (int i = 0; i < n; ++i) c->_sprites.push_back(std::make_shared<engine::Sprite>());
  return c;
}

// Compares pointers, not contents: a sprite belongs to a collection only if it is the same object.
// A null sprite is in neither of the collections built above.
bool Holds(const UI::SpritesCollection& c, const std::shared_ptr<engine::Sprite>& s) {
  for (const auto& p : c._sprites)
    if (p == s) return true;
  return false;
}

TEST(CustomerMoodTest, TheWaitingFacesJoinTheDrawOnlyWhileTheCharacterHasWaited) {
  engine::Runtime rt;
  rt.CreateScene("Mood");
  // A fixed seed makes the draws the same on each run, so the counts below cannot fail by chance.
  engine::Random::InitState(3);
  auto* go = engine::GameObject::Create("Bubble");
  auto* image = go->AddComponent<engine::Image>();
  auto* mood = go->AddComponent<UI::CustomerMood>();
  mood->_image = image;
  mood->_spritesCollection = Collection(4);
  mood->_waitingSprites = Collection(2);
  bool waited = false;

  struct Case {
    const char* name;
    // Left empty in the first case, which has to behave like an answer of false.
    std::function<bool()> hasWaited;
    bool waitingFacesShow;
  };
  // The flag stays false throughout, so the second case answers false and the third, which negates
  // it, answers true.
  for (const Case& c : {Case{"no one tells it", {}, false}, Case{"not waited yet", [&] { return waited; }, false},
                        Case{"has waited", [&] { return !waited; }, true}}) {
    SCOPED_TRACE(c.name);
    mood->HasWaited = c.hasWaited;
    int waitingFaces = 0, others = 0;
    // With 4 usual and 2 waiting sprites in one draw, a waiting face is expected 300 * 2 / 6 = 100
    // times. The bound of 50 below leaves wide room for chance.
    for (int i = 0; i < 300; ++i) {
      mood->Activate();
      (Holds(*mood->_waitingSprites, image->sprite) ? waitingFaces : others) += 1;
      EXPECT_TRUE(Holds(*mood->_waitingSprites, image->sprite) || Holds(*mood->_spritesCollection, image->sprite));
    }
    EXPECT_GT(others, 0);
    if (c.waitingFacesShow) EXPECT_GT(waitingFaces, 50) << "about a third of the draws";
    else EXPECT_EQ(waitingFaces, 0);
  }
}

class CustomerMoodInTheGameTest : public spine_test::GameStartTest {};

TEST_F(CustomerMoodInTheGameTest, NobodyInANewRestaurantLooksCrossBeforeTheyHaveQueued) {
  engine::Random::InitState(1);
  ASSERT_TRUE(StartGame(0.0));
  auto waiting = engine::Resources::Load<UI::SpritesCollection>("UI/WaitingMoodSprites");
  ASSERT_TRUE(waiting && waiting->Count() == 2) << "the angry and the bored face";
  int shown = 0;
  // Nobody can have queued for as long as a customer must before it may look cross.
  while (engine::Time::timeAsDouble() < AI::Customer::MOOD_PATIENCE) {
    rt.Tick();
    for (const UI::CustomerMood* mood : engine::Object::FindObjectsOfType<UI::CustomerMood>()) {
      // Only a bubble that is really on screen counts. The null checks come first because the
      // later ones go through those pointers.
      if (!mood->_moodCloud || !mood->_moodCloud->activeInHierarchy() || !mood->_image) continue;
      ++shown;
      ASSERT_FALSE(Holds(*waiting, mood->_image->sprite))
          << mood->transform()->parent()->gameObject()->name() << " looks cross at " << engine::Time::timeAsDouble() << " s";
    }
  }
  // Without a single visible mood the loop would pass having checked nothing.
  EXPECT_GT(shown, 0) << "moods do show meanwhile";
}

}  // namespace
