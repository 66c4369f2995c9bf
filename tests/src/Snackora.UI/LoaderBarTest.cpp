// Loader bars fill over their duration frame by frame, hide themselves and notify once; a sprite
// collection answers an index out of range with its stand-in picture.
#include "Snackora.UI/Api/CustomerMood.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "Snackora.UI/Api/SpritesCollection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets up a bar of 2 s with a counter on its completion. The graphics are a child object, so
// hiding them leaves the bar's own object active.
class LoaderBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.CreateScene("Bars");
    auto* go = engine::GameObject::Create("Bar");
    graphics = engine::GameObject::Create("Graphics");
    graphics->transform()->SetParent(go->transform());
    bar = go->AddComponent<UI::LoaderBar>();
    bar->_graphics = graphics;
    bar->_duration = 2.0f;
    bar->Oncomplete.Add(ZarvoApp::Utils::MakeObserver<>([this] { ++completed; }));
    rt.Tick();  // Start hides the graphics
  }
  engine::Runtime rt;
  engine::GameObject* graphics = nullptr;
  UI::LoaderBar* bar = nullptr;
  int completed = 0;
};

TEST_F(LoaderBarTest, FillsOverItsDurationThenHidesAndNotifiesOnce) {
  EXPECT_FALSE(graphics->activeSelf());
  bar->Activate();
  EXPECT_TRUE(graphics->activeSelf());
  EXPECT_EQ(bar->fill(), 0.0f) << "the first frame shows an empty bar";
  int frames = 0;
  float last = 0.0f;
  // The limit of 200 frames ends the loop if the bar never hides; the frame count below then fails
  // instead of the test hanging.
  while (graphics->activeSelf() && frames < 200) {
    rt.Tick();
    ++frames;
    EXPECT_GE(bar->fill(), last) << "frame " << frames;
    last = bar->fill();
  }
  // Two seconds at 60 frames a second are 120 frames, with 2 to spare for rounding and for how the
  // first and last frame are counted.
  EXPECT_NEAR(frames, 120, 2);
  EXPECT_GT(last, 0.95f);
  EXPECT_EQ(completed, 1);
  rt.RunFrames(60);
  EXPECT_EQ(completed, 1);
}

TEST_F(LoaderBarTest, ASecondActivationDuringAFillEndsBothWithTheFirstToFinish) {
  bar->Activate();
  // The first fill would end near frame 120 and the second near frame 180. The next check comes at
  // frame 130, after the first end only, and the last at frame 250, when the second would have
  // ended too.
  rt.RunFrames(60);
  bar->Activate();
  rt.RunFrames(70);  // the first fill ends here and stops the second one
  EXPECT_FALSE(graphics->activeSelf());
  EXPECT_EQ(completed, 1);
  rt.RunFrames(120);
  EXPECT_EQ(completed, 1) << "the second fill was stopped by the first";
}

TEST_F(LoaderBarTest, ABarWithoutDurationCompletesAtOnce) {
  // No tick follows the activation, so the completion and the hiding must both happen inside
  // Activate.
  bar->_duration = 0.0f;
  bar->Activate();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(graphics->activeSelf());
}

TEST(SpritesCollectionTest, OutOfRangeAndEmptyCollectionsGiveTheStandInPicture) {
  UI::SpritesCollection c;
  // The collection still has no sprites, so even index 0 is out of range.
  c._nullSprite = std::make_shared<engine::Sprite>();
  EXPECT_EQ(c.GetSprite(0), c._nullSprite);
  auto a = std::make_shared<engine::Sprite>();
  c._sprites = {a};
  EXPECT_EQ(c.GetSprite(0), a);
  EXPECT_EQ(c.GetSprite(1), c._nullSprite);
  EXPECT_EQ(c.GetSprite(-1), c._nullSprite);
}

TEST(RandomMoodTest, KeepsItsPictureUntilShownAnew) {
  engine::Runtime rt;
  rt.CreateScene("Mood");
  // A fixed seed makes the picks the same in every run.
  engine::Random::InitState(5);
  auto* go = engine::GameObject::Create("Mood");
  auto* cloud = engine::GameObject::Create("Cloud");
  auto* image = cloud->AddComponent<engine::Image>();
  auto* mood = go->AddComponent<UI::RandomMood>();
  mood->_moodCloud = cloud;
  mood->_image = image;
  mood->_spritesCollection = std::make_shared<UI::SpritesCollection>();
  for (int i = 0; i < 8; ++i) mood->_spritesCollection->_sprites.push_back(std::make_shared<engine::Sprite>());
  mood->Activate();
  auto first = image->sprite;
  // With eight different sprites, a new pick on each of these 20 calls would almost surely change
  // the picture at some point, so an unchanged one means that repeated activation does not pick
  // again.
  for (int i = 0; i < 20; ++i) mood->Activate();
  EXPECT_EQ(image->sprite, first);
  mood->Deactivate();
  EXPECT_FALSE(cloud->activeSelf());
  EXPECT_FALSE(mood->isActivated());
}

}  // namespace
