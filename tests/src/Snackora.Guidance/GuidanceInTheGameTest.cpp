// The guidance in the real start sequence and scene data: the "affordable" marks over the areas
// and on the window's object buttons follow the soft currency, the pointing hand leads to the
// first purchase and never comes back, and a purchase (not a refused press), whatever it buys and
// whatever it is paid in, bursts coins and rings the till.
#include "Snackora.Guidance/Impl/AffordableMarks.h"
#include "Snackora.Guidance/Api/Affordability.h"
#include "Snackora.Guidance/Impl/FirstPurchaseHint.h"
#include "Snackora.Guidance/Impl/PurchaseFlourish.h"
#include "Snackora.AI/Api/Seat.h"
#include "Tramwick.Upgrades/Api/UnitUpgradeArea.h"
#include "Tramwick.Upgrades/Api/UpgradableMediator.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/UI/PopupWindowsManager.h"
#include "game/UI/UpgradeWindowView.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Snackora::Guidance;
using Upgrades::UnitUpgradeArea;
using Upgrades::UpgradableMediator;

/// One run of the game on a data folder (the folder outlives it, like a player's).
struct Game {
  Game() {
    engine::PlayerPrefs::Reload();
    EXPECT_TRUE(spine_test::StartGame(rt));
    for (auto* m : engine::Object::FindObjectsOfType<UpgradableMediator>()) mediators[m->UnitId()] = m;
    for (auto* a : engine::Object::FindObjectsOfType<UnitUpgradeArea>()) areas[a->_name] = a;
    manager = engine::Object::FindObjectOfType<Tramwick::UI::PopupWindowsManager>();
    marks = engine::Object::FindObjectOfType<AffordableMarks>();
    hint = engine::Object::FindObjectOfType<FirstPurchaseHint>();
    flourish = engine::Object::FindObjectOfType<PurchaseFlourish>();
    window = manager ? manager->_upgradeWindow.get() : nullptr;
  }
  /// The soft currency at `amount`, and no gems (a level that costs gems only would be affordable).
  void SetSoft(double amount) {
    manager->currency()->Add(amount - manager->currency()->Amount());
    if (auto b = spine_test::Bound<ZarvoApp::Balance::Currency::Api::ICurrencyBalance>())
      if (auto hard = ZarvoApp::Balance::Currency::Api::GetHardCurrency(*b)) hard->SetAmount(0);
  }
  /// Soft currency and gems at these amounts.
  void SetWallet(double soft, double gems) {
    manager->currency()->Add(soft - manager->currency()->Amount());
    if (auto b = spine_test::Bound<ZarvoApp::Balance::Currency::Api::ICurrencyBalance>())
      if (auto hard = ZarvoApp::Balance::Currency::Api::GetHardCurrency(*b)) hard->SetAmount(gems);
  }
  bool ButtonMarked(size_t i) const {
    engine::Transform* mark = window->_buttons[i]->transform()->Find("AffordableMark");
    return mark && mark->gameObject()->activeSelf();
  }
  void Settle() { rt.RunSeconds(0.3); }
  /// Chooses the window's object button i, as a tap does.
  void Choose(size_t i) { window->_buttons[i]->_toggle->set_isOn(true); }
  void Buy() { window->_panel->_button->_button->Press(); }

  engine::Runtime rt;
  std::map<std::string, UpgradableMediator*> mediators;
  std::map<std::string, UnitUpgradeArea*> areas;
  Tramwick::UI::PopupWindowsManager* manager = nullptr;
  Tramwick::UI::UpgradeWindowView* window = nullptr;
  AffordableMarks* marks = nullptr;
  FirstPurchaseHint* hint = nullptr;
  PurchaseFlourish* flourish = nullptr;
};

class GuidanceInTheGameTest : public spine_test::GameDataTest {
 protected:
  ~GuidanceInTheGameTest() override { engine::PlayerPrefs::Reload(); }
};

TEST_F(GuidanceInTheGameTest, MarksShowWhatThePlayerCanAffordNow) {
  Game game;
  ASSERT_TRUE(game.marks && game.window) << log->Dump();
  game.SetSoft(0);
  game.Settle();
  EXPECT_EQ(game.marks->ShownAreaMarks(), 0) << "nothing is affordable with no money";

  game.SetSoft(1e9);
  game.Settle();
  EXPECT_EQ(game.marks->ShownAreaMarks(), 4) << "a fortune in coins affords something in every area";

  // The dining room's window: only the plants (500) are within 600; the window seats (2200) not.
  game.SetSoft(600);
  game.areas["Dining room"]->OnClickHandler();
  game.Settle();
  ASSERT_TRUE(game.window->isOpen());
  EXPECT_EQ(game.marks->ShownAreaMarks(), 0) << "the area marks give way to the window's";
  const auto& objects = game.marks->WindowObjects();
  ASSERT_GE(objects.size(), 4u);
  EXPECT_EQ(objects[0]->UnitId(), "seats_window");
  EXPECT_EQ(objects[3]->UnitId(), "decoration_plants");
  EXPECT_FALSE(game.ButtonMarked(0));
  EXPECT_TRUE(game.ButtonMarked(3));
  game.SetSoft(0);
  game.Settle();
  EXPECT_EQ(game.marks->ShownButtonMarks(), 0) << "the marks follow the money while the window is open";
}

TEST_F(GuidanceInTheGameTest, TheHandNeverPointsAtALevelPaidInGems) {
  Game game;
  ASSERT_TRUE(game.hint && game.manager) << log->Dump();
  // A new restaurant's gems cover the party room, but a first hint that spends them would cost
  // the player what the restaurant cannot earn back: with no soft currency the hand stays away.
  game.manager->currency()->Add(-game.manager->currency()->Amount());
  game.Settle();
  ASSERT_TRUE(game.mediators.count("room_party"));
  EXPECT_TRUE(CanAffordNextLevel(*game.mediators["room_party"], *game.hint->Balance)) << "the starting gems cover it";
  EXPECT_FALSE(game.hint->Target()) << "the hand points at a level paid in gems";
  game.areas["Outside"]->OnClickHandler();
  game.Settle();
  EXPECT_FALSE(game.hint->Target()) << "in the window the hand points at a level paid in gems";
}

TEST_F(GuidanceInTheGameTest, TheHandLeadsToTheFirstPurchaseAndNeverShowsAgain) {
  {
    Game game;
    ASSERT_TRUE(game.hint && game.flourish) << log->Dump();
    game.SetSoft(0);
    game.Settle();
    EXPECT_FALSE(game.hint->Target()) << "nothing to point at without money";
    EXPECT_FALSE(game.hint->_hand->activeSelf());

    game.SetSoft(600);
    game.Settle();
    ASSERT_TRUE(game.hint->Target()) << "the plants are affordable";
    EXPECT_TRUE(game.hint->_hand->activeSelf());
    {
      // At what the player sees of the plants (not built yet: their sign), not the bare floor
      // at their place in front of it.
      const engine::Transform* sign = game.mediators["decoration_plants"]->transform()->Find("NotBuilt/ForSaleSign");
      ASSERT_TRUE(sign && sign->gameObject()->activeInHierarchy());
      const engine::Camera* camera = engine::Camera::main();
      ASSERT_TRUE(camera);
      float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
      for (const engine::Renderer* r : sign->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        const engine::Bounds b = r->bounds();
        for (int k = 0; k < 8; ++k) {
          const engine::Vector3 corner(k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y, k & 4 ? b.max().z : b.min().z);
          const engine::Vector3 p = camera->WorldToScreenPoint(corner);
          x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
      }
      const engine::Vector2 at = *game.hint->Target();
      EXPECT_TRUE(at.x >= x0 && at.x <= x1 && at.y >= y0 && at.y <= y1)
          << "the hand at (" << at.x << ", " << at.y << "), the sign from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
    }

    // In the window the hand moves to the plants' button, then to the purchase button.
    game.areas["Dining room"]->OnClickHandler();
    game.Settle();
    const auto buttonAt = *game.hint->Target();
    game.Choose(3);
    game.Settle();
    ASSERT_TRUE(game.hint->Target());
    EXPECT_NE(game.hint->Target()->x, buttonAt.x) << "from the object's button to the purchase button";

    // A press that cannot pay changes nothing.
    game.SetSoft(100);
    game.Buy();
    game.Settle();
    EXPECT_EQ(game.mediators["decoration_plants"]->CurrentLevel(), 0);
    EXPECT_EQ(game.flourish->bursts(), 0) << "no coins for a refused press";
    EXPECT_FALSE(FirstPurchaseHint::Done());

    game.SetSoft(600);
    game.Buy();
    ASSERT_EQ(game.mediators["decoration_plants"]->CurrentLevel(), 1);
    EXPECT_EQ(game.flourish->bursts(), 1);
    EXPECT_GT(game.flourish->burst()->particleCount(), 0) << "coins spring from the plants";
    game.Settle();
    EXPECT_TRUE(FirstPurchaseHint::Done());
    EXPECT_FALSE(game.hint->_hand->activeSelf());
    EXPECT_FALSE(game.hint->Target());
  }
  // The next start of the same restaurant: no hand, however rich the player is.
  Game again;
  again.SetSoft(1e9);
  again.Settle();
  EXPECT_FALSE(again.hint->Target());
  EXPECT_FALSE(again.hint->_hand->activeSelf());
}

// The area marks stay whole on the screen and off the HUD, on a wide screen and on a phone held
// upright: an area at the side (the Outside area, left of the restaurant) shows its mark at the
// edge, below the sound button, not half off the screen under it.
TEST_F(GuidanceInTheGameTest, AreaMarksStayOnTheScreenClearOfTheHud) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{390, 844}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    engine::Screen::SetSize(w, h);
    Game game;
    ASSERT_TRUE(game.marks) << log->Dump();
    game.SetWallet(1e9, 100);
    game.Settle();
    ASSERT_EQ(game.marks->ShownAreaMarks(), 4);
    std::vector<engine::Rect> hud;
    engine::GameObject* canvas = engine::GameObject::Find("GameCanvas");
    ASSERT_TRUE(canvas);
    for (const char* path : {"CurrencyBar/SoftCurrencyCounter", "CurrencyBar/HardCurrencyCounter", "SoundBtn"}) {
      auto* rect = dynamic_cast<engine::RectTransform*>(canvas->transform()->Find(path));
      ASSERT_TRUE(rect) << path;
      const auto c = rect->GetWorldCorners();
      hud.push_back(engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
    }
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    int seen = 0;
    for (auto* mark : engine::Object::FindObjectsOfType<engine::Canvas>()) {
      if (mark->gameObject()->name() != "AffordableMark" || !mark->gameObject()->activeInHierarchy()) continue;
      ++seen;
      const engine::Vector3 at = mark->transform()->position();
      const engine::Vector3 p = camera->WorldToScreenPoint(at);
      const float r = std::fabs(camera->WorldToScreenPoint(at + camera->transform()->right() * (game.marks->_areaMarkSize * 0.5f)).x - p.x);
      EXPECT_TRUE(p.z > 0 && p.x - r >= 0 && p.x + r <= w && p.y - r >= 0 && p.y + r <= h)
          << "a mark at (" << p.x << ", " << p.y << "), " << r << " px wide each side, is cut by an edge";
      for (const engine::Rect& b : hud)
        EXPECT_FALSE(p.x + r > b.xMin() && p.x - r < b.xMax() && p.y + r > b.yMin() && p.y - r < b.yMax())
            << "a mark at (" << p.x << ", " << p.y << ") lies under the HUD rectangle from (" << b.xMin() << ", " << b.yMin() << ")";
    }
    EXPECT_EQ(seen, 4);
  }
  engine::Screen::SetSize(1280, 720);
}

// A mark is something to tap: a tap on the mark over the counter opens the counter's window, not
// the kitchen's behind it (the camera looks down at a slant, so a mark high over its area shows
// over the area behind it).
TEST_F(GuidanceInTheGameTest, ATapOnAnAreasMarkOpensThatAreasWindow) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    engine::Screen::SetSize(w, h);
    for (const char* name : {"Counter", "Kitchen", "Dining room"}) {
      SCOPED_TRACE(name);
      Game game;
      ASSERT_TRUE(game.marks && game.areas.count(name)) << log->Dump();
      engine::Input::Attach(game.rt);
      game.SetWallet(1e9, 100);
      game.Settle();
      // The mark over this area: the one nearest to it along the ground.
      const engine::Vector3 area = game.areas[name]->transform()->position();
      engine::GameObject* mark = nullptr;
      float best = 1e9f;
      for (auto* c : engine::Object::FindObjectsOfType<engine::Canvas>()) {
        if (c->gameObject()->name() != "AffordableMark" || !c->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 at = c->transform()->position();
        const float d = (at.x - area.x) * (at.x - area.x) + (at.z - area.z) * (at.z - area.z);
        if (d < best) best = d, mark = c->gameObject();
      }
      ASSERT_TRUE(mark);
      const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(mark->transform()->position());
      auto script = engine::ParseInputScript(
          "0.1 tap " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) + "\n",
          {static_cast<float>(w), static_cast<float>(h)});
      ASSERT_TRUE(script.ok());
      engine::ScriptedInput::Play(std::move(script.actions));
      game.rt.RunSeconds(0.5);
      engine::ScriptedInput::Stop();
      EXPECT_TRUE(log->Contains(std::string("PopupWindowsManager.OpenUpgradeWindow: ") + name + "."))
          << "the tap at (" << p.x << ", " << p.y << ") opened: " << log->Dump();
      log->Clear();
    }
  }
  engine::Screen::SetSize(1280, 720);
}

// A purchase whose level opens after a wait is bought when the wait starts, paid in coins or in
// gems: the hint ends, the till rings and coins burst, as for a level that opens at once. The
// wait ending later is no purchase, nor is a press the balance cannot pay.
TEST_F(GuidanceInTheGameTest, ATimedUnlockIsAPurchaseWhateverItIsPaidIn) {
  struct Case {
    const char* unit;
    int32_t levelBefore;  ///< bought beforehand, in an earlier session
    double soft, gems;
  };
  const Case cases[] = {
      {"seats_terrace", 0, 6000, 0},   // 6000 coins, opens after 300 s
      {"counter_second", 0, 3000, 0},  // the second till: 3000 coins, 60 s
      {"bathroom", 2, 0, 20},          // its third cubicle: 20 gems, 900 s
      {"room_party", 0, 0, 50},        // 50 gems, an hour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    if (c.levelBefore > 0) {
      Game earlier;
      UpgradableMediator* m = earlier.mediators[c.unit];
      ASSERT_TRUE(m);
      while (m->CurrentLevel() < c.levelBefore) {
        earlier.SetWallet(1e6, 0);
        m->Upgrade();
        ASSERT_TRUE(m->LastUpgradeWentThrough()) << log->Dump();
      }
    }
    // A new player's restaurant, as far as the hint knows.
    engine::PlayerPrefs::DeleteKey(FirstPurchaseHint::DONE_KEY);
    engine::PlayerPrefs::Save();
    Game game;
    ASSERT_TRUE(game.hint && game.flourish && game.mediators.count(c.unit)) << log->Dump();
    UpgradableMediator& m = *game.mediators[c.unit];
    engine::SilentAudioSink& heard = *engine::AudioSystem::Get().silentSink();
    ASSERT_EQ(m.CurrentLevel(), c.levelBefore);
    ASSERT_GT(m.UnlockWait(), 0.0) << "the next level opens at once";

    // Half the price: refused, nothing happens.
    game.SetWallet(c.soft / 2, c.gems / 2);
    game.Settle();
    const int tills = heard.Count("Audio/Purchase");
    m.Upgrade();
    game.Settle();
    EXPECT_FALSE(m.IsUnlocking());
    EXPECT_EQ(game.flourish->bursts(), 0);
    EXPECT_EQ(heard.Count("Audio/Purchase"), tills);
    EXPECT_FALSE(FirstPurchaseHint::Done());

    game.SetWallet(c.soft, c.gems);
    game.Settle();
    m.Upgrade();
    ASSERT_TRUE(m.IsUnlocking()) << log->Dump();
    EXPECT_TRUE(m.LastUpgradeWentThrough());
    EXPECT_EQ(m.CurrentLevel(), c.levelBefore) << "the level waits for the unlock";
    EXPECT_EQ(game.flourish->bursts(), 1) << "coins burst from what was bought";
    EXPECT_EQ(heard.Count("Audio/Purchase"), tills + 1) << "the till rings once";
    game.Settle();
    EXPECT_TRUE(FirstPurchaseHint::Done()) << "a purchase ends the hint";
    EXPECT_FALSE(game.hint->_hand->activeSelf());

    // A press while the wait runs buys nothing.
    game.SetWallet(1e6, 100);
    game.Settle();
    m.Upgrade();
    EXPECT_FALSE(m.LastUpgradeWentThrough());
    EXPECT_EQ(game.flourish->bursts(), 1);
  }
}

// Choosing a seat row not bought yet previews it see-through; its chairs are still not seats.
TEST_F(GuidanceInTheGameTest, TheHandFollowsAreasSwitchedOffAndOnAgain) {
  Game game;
  ASSERT_TRUE(game.hint) << log->Dump();
  game.SetSoft(600);
  game.Settle();
  ASSERT_TRUE(game.hint->Target());
  const auto before = *game.hint->Target();
  // Areas hidden after the start are not pointed at, and count again once shown.
  for (auto& [name, area] : game.areas) area->gameObject()->SetActive(false);
  game.Settle();
  EXPECT_FALSE(game.hint->Target()) << "no area is shown";
  EXPECT_FALSE(game.hint->_hand->activeSelf());
  for (auto& [name, area] : game.areas) area->gameObject()->SetActive(true);
  game.Settle();
  ASSERT_TRUE(game.hint->Target());
  EXPECT_FLOAT_EQ(game.hint->Target()->x, before.x);
  EXPECT_FLOAT_EQ(game.hint->Target()->y, before.y);
}

TEST_F(GuidanceInTheGameTest, APreviewedRowSeatsNobody) {
  Game game;
  auto built = [] {
    int n = 0;
    for (auto* seat : engine::Object::FindObjectsOfType<AI::Seat>()) n += seat->IsBuilt() ? 1 : 0;
    return n;
  };
  const int before = built();
  game.areas["Dining room"]->OnClickHandler();
  game.Choose(1);  // the terrace seats, level 0
  game.Settle();
  ASSERT_EQ(game.mediators["seats_terrace"]->CurrentLevel(), 0);
  ASSERT_TRUE(game.mediators["seats_terrace"]->IsSelected());
  EXPECT_EQ(built(), before) << "the preview's chairs were handed out as seats";
}

}  // namespace
