// The upgradable objects and the upgrade window in the real start sequence and scene data:
// every unit of the collection stands in the restaurant with its looks, the areas open the
// window, and a purchase through the window's button changes the level, the soft currency,
// the window and the object's look.
#include "Tramwick.Upgrades/Api/UnitUpgradeArea.h"
#include "Tramwick.Upgrades/Api/UpgradableMediator.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"
#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Register/IGameUnitRegister.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "Economics/ProfitCalculator.h"
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "game/UI/PopupWindowsManager.h"
#include "game/UI/UpgradeWindowView.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Upgrades::UnitUpgradeArea;
using Upgrades::UpgradableMediator;
using ZarvoApp::Balance::UpgradableView::Impl::Default::UpgradableView;
namespace Units = ZarvoApp::Balance::Impl::Default::UnitModel;

struct UnitInfo {
  int initialLevel = 0;
  int maxLevel = 0;
};

/// The units of the shipped collection with their start and last levels (overrides included).
std::map<std::string, UnitInfo> ShippedUnits() {
  std::map<std::string, UnitInfo> out;
  // A file that can't be read gives a null value. Malformed text gives a discarded value, because
  // the last argument of parse turns exceptions off.
  auto read = [](const std::string& path) {
    auto text = engine::FileSystem::ReadFile(engine::Resources::FilePath(path + ".json"));
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  };
  const nlohmann::json collection = read("UnitConfigCollection");
  for (auto& p : collection["_collection"]) {
    nlohmann::json asset = read(p.get<std::string>());
    nlohmann::json config = asset["_config"];
    // An asset with a reference is a variant: its own keys are laid over the config of the asset
    // it refers to. With a base of id "a" and maxLevel 5, a variant holding only maxLevel 8 gives
    // id "a" and maxLevel 8. Keys are replaced whole; nested objects aren't merged.
    if (asset.contains("_reference")) {
      nlohmann::json base = read(asset["_reference"].get<std::string>())["_config"];
      for (auto& [k, v] : config.items()) base[k] = v;
      config = base;
    }
    // Levels left out of the config count as 0. Two assets with the same id would collapse into
    // one entry, which the check on the number of units would show.
    out[config["id"].get<std::string>()] = {config.value("initialLevel", 0), config.value("maxLevel", 0)};
  }
  return out;
}

/// The set of skins a view shows at `level` (its look).
std::set<std::string> LookAt(const UpgradableView& view, int level) {
  // Several skins can cover one level, such as Body and Chalkboard on the main counter at level 2.
  // Names in a set compare equal whatever the order of the skins.
  std::set<std::string> look;
  for (const auto& ref : view.Skins)
    if (ref.Skin && ref.InRange(level)) look.insert(ref.Skin->gameObject()->name());
  return look;
}

class UpgradeWindowInTheGameTest : public spine_test::GameStartTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartGame()) << log->Dump();
    for (auto* m : engine::Object::FindObjectsOfType<UpgradableMediator>()) mediators[m->UnitId()] = m;
    for (auto* a : engine::Object::FindObjectsOfType<UnitUpgradeArea>()) areas[a->_name] = a;
    manager = engine::Object::FindObjectOfType<Tramwick::UI::PopupWindowsManager>();
    ASSERT_TRUE(manager && manager->_upgradeWindow) << log->Dump();
    window = manager->_upgradeWindow.get();
    ASSERT_TRUE(manager->currency());
  }

  std::shared_ptr<Units::UnitModel> Unit(const std::string& id) {
    auto r = spine_test::Bound<Units::Register::IGameUnitRegister>();
    return r ? r->GetUnitById(id) : nullptr;
  }
  std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency> Hard() {
    auto b = spine_test::Bound<ZarvoApp::Balance::Currency::Api::ICurrencyBalance>();
    return b ? ZarvoApp::Balance::Currency::Api::GetHardCurrency(*b) : nullptr;
  }
  void SetSoft(double amount) {
    // Through the game currency the purchase buttons watch (a validated, saved write).
    manager->currency()->Add(amount - manager->currency()->Amount());
  }
  void Open(const std::string& area) {
    ASSERT_TRUE(areas.count(area)) << area;
    areas[area]->OnClickHandler();
  }
  /// Chooses the open window's button of `unit`, as a tap does; its index, -1 when there is none.
  int Choose(UpgradableMediator* unit) {
    for (size_t i = 0; i < window->Upgradables.size(); ++i)
      if (window->Upgradables[i].get() == unit) {
        window->_buttons[i]->_toggle->set_isOn(true);
        return static_cast<int>(i);
      }
    return -1;
  }
  Tramwick::UI::UpgradePanelView& Panel() { return *window->_panel; }
  Tramwick::UI::PurchaseButtonView& Buy() { return *Panel()._button; }

  std::map<std::string, UpgradableMediator*> mediators;
  std::map<std::string, UnitUpgradeArea*> areas;
  Tramwick::UI::PopupWindowsManager* manager = nullptr;
  Tramwick::UI::UpgradeWindowView* window = nullptr;
};

TEST_F(UpgradeWindowInTheGameTest, EveryUnitStandsInTheRestaurantWithLooksPlayersTellApart) {
  const auto units = ShippedUnits();
  // Also keeps the loop below from passing without checking a single unit.
  ASSERT_EQ(units.size(), 14u);
  std::set<std::string> inAreas;
  for (auto& [title, area] : areas)
    for (auto& m : area->_upgradables) {
      ASSERT_TRUE(m) << title;
      inAreas.insert(m->UnitId());
    }
  for (const char* title : {"Counter", "Dining room", "Kitchen", "Outside"}) EXPECT_TRUE(areas.count(title)) << title;

  for (auto& [id, info] : units) {
    SCOPED_TRACE(id);
    // As an assertion it ends the whole test, so the units after a missing one stay unchecked. It
    // also guards the operator[] below, which would add a null entry.
    ASSERT_TRUE(mediators.count(id)) << "no upgradable object for the unit";
    UpgradableMediator* m = mediators[id];
    EXPECT_TRUE(m->IsBound());
    EXPECT_TRUE(m->Sprite()) << "its picture loads";
    EXPECT_TRUE(inAreas.count(id)) << "belongs to an upgrade area";
    auto* view = m->GetComponent<UpgradableView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->MaxLevel, info.maxLevel);
    // A set of sets: levels that show the same skins collapse into one entry, so its size is the
    // number of different looks.
    std::set<std::set<std::string>> looks;
    for (int level = info.initialLevel; level <= info.maxLevel; ++level) looks.insert(LookAt(*view, level));
    // rfind with position 0 can match only at the start of the id, which makes it a prefix test.
    // Decorations and the party room need two looks, the other units three.
    const bool small = id.rfind("decoration_", 0) == 0 || id == "room_party";
    EXPECT_GE(looks.size(), small ? 2u : 3u) << "looks over the levels";
    if (info.initialLevel == 0) {
      EXPECT_EQ(LookAt(*view, 0), std::set<std::string>{"NotBuilt"}) << "a plot for sale at level 0";
    }
    // The look shown is the look of the unit's level, set without animation at the start.
    for (const auto& ref : view->Skins) EXPECT_EQ(ref.IsActive(), ref.InRange(m->CurrentLevel())) << ref.Skin->gameObject()->name();
  }
}

TEST_F(UpgradeWindowInTheGameTest, AnAreaOpensItsWindowAndTheButtonBuysTheNextLevel) {
  SetSoft(0);
  Open("Counter");
  ASSERT_TRUE(window->gameObject()->activeSelf());
  EXPECT_TRUE(window->isOpen());
  EXPECT_EQ(window->_headerText->text(), "Counter");
  ASSERT_EQ(window->_buttons.size(), 6u);
  EXPECT_FALSE(window->_buttons[0]->isLocked());
  EXPECT_FALSE(window->_buttons[1]->isLocked());
  for (size_t i = 2; i < 6; ++i) EXPECT_TRUE(window->_buttons[i]->isLocked()) << "button " << i << " has no object";
  EXPECT_TRUE(window->_buttons[1]->_plusSign->activeSelf()) << "the second till is not bought yet";
  EXPECT_FALSE(window->_buttons[0]->_plusSign->activeSelf());

  // The first object is chosen: the main counter, level 1, selected, priced 1740 (600 x 2.9).
  UpgradableMediator* counter = mediators["counter_main"];
  EXPECT_EQ(window->currentSelectedObject(), counter);
  EXPECT_TRUE(counter->IsSelected());
  EXPECT_EQ(Panel()._titleText->text(), "Main Counter");
  EXPECT_EQ(Panel()._button->_label->text(), "Upgrade");
  EXPECT_DOUBLE_EQ(Buy().price(), 1740);
  EXPECT_EQ(Buy()._priceText->text(), "<sprite index=0>  1.74K");
  EXPECT_FALSE(Buy().interactable()) << "0 soft";
  EXPECT_EQ(Buy()._background->sprite, Buy()._inactiveSprite);
  EXPECT_EQ(window->_progressbar->_text->text(), "6%") << "1 of 18 levels";

  // Income brings the price: the button wakes up without reopening.
  SetSoft(1739);
  EXPECT_FALSE(Buy().interactable());
  SetSoft(1800);
  EXPECT_TRUE(Buy().interactable());
  EXPECT_EQ(Buy()._background->sprite, Buy()._activeSprite);
  Buy()._button->Press();
  EXPECT_EQ(counter->CurrentLevel(), 2);
  EXPECT_DOUBLE_EQ(manager->currency()->Amount(), 60);
  EXPECT_TRUE(engine::FileSystem::ReadFile((data.dir / "balance/upgrades/unit_model_counter_main.data").string()));
  EXPECT_EQ(window->_buttons[0]->_levelText->text(), "2");
  EXPECT_EQ(Panel()._currentLevelText->text(), "2");
  EXPECT_EQ(Panel()._nextLevelText->text(), "3");
  EXPECT_DOUBLE_EQ(Buy().price(), counter->Price());
  EXPECT_FALSE(Buy().interactable()) << "60 soft left";
  EXPECT_EQ(window->_progressbar->_text->text(), "11%") << "2 of 18";
  rt.RunSeconds(1.0);
  EXPECT_TRUE(log->Contains("UpgradableView.UpdateSkin: \"MainCounter\" shows level 2 (Body, Chalkboard, NapkinHolder)."));

  // The second till: not bought yet.
  window->_buttons[1]->_toggle->set_isOn(true);
  EXPECT_EQ(window->currentSelectedObject(), mediators["counter_second"]);
  EXPECT_FALSE(counter->IsSelected()) << "the previous object is deselected";
  EXPECT_EQ(Panel()._button->_label->text(), "Purchase");
  EXPECT_FALSE(Panel()._levelText->enabled());
  EXPECT_FALSE(Panel()._levelProgression->activeSelf());

  // A second area while the window is open is ignored; closing deselects.
  Open("Kitchen");
  EXPECT_EQ(window->_headerText->text(), "Counter");
  window->gameObject()->SetActive(false);
  EXPECT_FALSE(window->isOpen());
  EXPECT_FALSE(mediators["counter_second"]->IsSelected());
  Open("Kitchen");
  EXPECT_EQ(window->_headerText->text(), "Kitchen");
  EXPECT_EQ(window->currentSelectedObject(), mediators["kitchen_grill"]);
}

TEST_F(UpgradeWindowInTheGameTest, AtTheMaximumLevelNothingMoreIsOffered) {
  auto unit = Unit("counter_main");
  ASSERT_TRUE(unit);
  while (unit->Level() < unit->MaxLevel() - 1) ASSERT_TRUE(unit->TryUpgrade());
  SetSoft(1e9);
  Open("Counter");
  EXPECT_TRUE(Buy().gameObject()->activeSelf());
  Buy()._button->Press();
  EXPECT_EQ(unit->Level(), unit->MaxLevel());
  EXPECT_FALSE(Buy().gameObject()->activeSelf()) << "hidden right after the purchase that reaches the maximum";
  EXPECT_FALSE(Panel()._levelProgression->activeSelf());
  ASSERT_TRUE(Panel()._maxLevel);
  EXPECT_TRUE(Panel()._maxLevel->activeSelf()) << "\"Max level\" where the button was";
  // Reopened, the maximum shows the same, and the log names no price for a level there is not.
  window->gameObject()->SetActive(false);
  log->Clear();
  Open("Counter");
  EXPECT_FALSE(Buy().gameObject()->activeSelf());
  EXPECT_TRUE(Panel()._maxLevel->activeSelf());
  EXPECT_TRUE(log->Contains("UpgradeWindowView.SetPanel: Main Counter shows level " + std::to_string(unit->MaxLevel()) +
                            ", its highest."))
      << log->Dump();
  // Another object of the window, not at its top: the button is back, the label gone.
  window->_buttons[1]->_toggle->set_isOn(true);
  EXPECT_TRUE(Buy().gameObject()->activeSelf());
  EXPECT_FALSE(Panel()._maxLevel->activeSelf());
}

TEST_F(UpgradeWindowInTheGameTest, AtTheTopTheWindowNamesNoLimitThatCannotRise) {
  // Every unit at its highest level: no limit is named (none can be raised) and no best buy.
  for (auto& [id, m] : mediators) {
    auto unit = Unit(id);
    ASSERT_TRUE(unit) << id;
    for (int guard = 0; unit->Level() < unit->MaxLevel() && guard < 100; ++guard) {
      if (unit->LockStatus() == ZarvoApp::Balance::UpgradeSystem::Api::Unlockable::LockStatuses::InProgress) {
        unit->TrySkipUnlock();
      } else {
        unit->TryUpgrade();
      }
    }
    ASSERT_EQ(unit->Level(), unit->MaxLevel()) << id;
  }
  for (const char* area : {"Counter", "Dining room", "Kitchen", "Outside"}) {
    SCOPED_TRACE(area);
    Open(area);
    const std::string text = Panel()._descriptionText->text();
    EXPECT_EQ(text.find("limit your customers"), std::string::npos) << text;
    EXPECT_EQ(text.find("Best buy"), std::string::npos) << text;
    window->gameObject()->SetActive(false);
  }
}

TEST_F(UpgradeWindowInTheGameTest, ATimedUnlockCountsDownInThePanelAndEndsAtTheNextLevel) {
  // The second till opens 60 s after its purchase.
  SetSoft(10000);
  Open("Counter");
  window->_buttons[1]->_toggle->set_isOn(true);
  UpgradableMediator* till = mediators["counter_second"];
  ASSERT_EQ(window->currentSelectedObject(), till);
  ASSERT_TRUE(Panel()._unlockTimer);
  EXPECT_FALSE(Panel()._unlockTimer->gameObject()->activeSelf()) << "no countdown before the purchase";
  ASSERT_TRUE(Panel()._waitText);
  EXPECT_TRUE(Panel()._waitText->gameObject()->activeInHierarchy()) << "the wait is told before the press";
  EXPECT_EQ(Panel()._waitText->text(), "Opens 1 min after purchase");
  Buy()._button->Press();
  EXPECT_TRUE(till->IsUnlocking());
  EXPECT_EQ(till->CurrentLevel(), 0);
  rt.RunSeconds(0.1);
  EXPECT_TRUE(Panel()._unlockTimer->gameObject()->activeSelf());
  EXPECT_FALSE(Panel()._waitText->gameObject()->activeSelf()) << "the countdown takes its place";
  // The register ticks once a second on its own phase: the countdown is within a second of the time left.
  auto shown = [&] {
    const std::string t = Panel()._unlockTimer->_text->text();
    return t.size() == 8 ? std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 + std::stoi(t.substr(6, 2)) : -1;
  };
  EXPECT_NEAR(shown(), 60, 1) << Panel()._unlockTimer->_text->text();
  rt.RunSeconds(30.0);
  EXPECT_NEAR(shown(), 30, 1) << Panel()._unlockTimer->_text->text();
  // While it opens the button shows the time left and cannot be pressed; nothing else changed
  // (the unit is still at level 0: "Purchase" was not turned into "Upgrade").
  const double soft = manager->currency()->Amount();
  EXPECT_FALSE(Buy()._button->interactable()) << "with " << soft << " soft";
  EXPECT_EQ(Buy()._background->sprite, Buy()._inactiveSprite);
  EXPECT_EQ(Buy()._label->text(), "Opening");
  EXPECT_EQ(Buy()._priceText->text(), Panel()._unlockTimer->_text->text());
  EXPECT_TRUE(window->_buttons[1]->_plusSign->activeSelf()) << "not bought until it opens";
  EXPECT_EQ(window->_buttons[1]->_levelText->text(), "0");
  log->Clear();
  Buy()._button->Press();
  EXPECT_DOUBLE_EQ(manager->currency()->Amount(), soft);
  EXPECT_FALSE(std::any_of(log->lines.begin(), log->lines.end(),
                           [](const auto& l) { return l.text.find("not enough balance") != std::string::npos; }))
      << "a press that cannot buy is not tried";
  EXPECT_NEAR(shown(), 30, 1);
  rt.RunSeconds(31.0);
  EXPECT_FALSE(till->IsUnlocking());
  EXPECT_EQ(till->CurrentLevel(), 1);
  EXPECT_FALSE(Panel()._unlockTimer->gameObject()->activeSelf());
  EXPECT_EQ(window->_buttons[1]->_levelText->text(), "1") << "the window shows the level the unlock reached";
  EXPECT_FALSE(window->_buttons[1]->_plusSign->activeSelf());
  EXPECT_EQ(Panel()._button->_label->text(), "Upgrade");
  EXPECT_EQ(Buy()._priceText->text(), "<sprite index=0>  " + ZarvoApp::Balance::Currency::Api::ShortPrice(till->Price()));
}

TEST(UpgradePanelTextTest, AWaitReadsInHoursMinutesAndSeconds) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{60, "Opens 1 min after purchase"},       {300, "Opens 5 min after purchase"},
               {900, "Opens 15 min after purchase"},     {3600, "Opens 1 h after purchase"},
               {5430, "Opens 1 h 30 min 30 s after purchase"}, {45, "Opens 45 s after purchase"},
               {86400, "Opens 24 h after purchase"}};
  for (const auto& c : cases) EXPECT_EQ(Tramwick::UI::UpgradePanelView::WaitText(c.seconds), c.text) << c.seconds;
}

TEST_F(UpgradeWindowInTheGameTest, ThePanelsTextsStayApartAndTheBestBuyPaysAtOnce) {
  // The party room during its hour-long unlock: the description, the limit and the countdown
  // all show, each in its own place; a room that opens in an hour is not the best buy.
  Hard()->SetAmount(100);
  SetSoft(1e6);
  Open("Outside");
  UpgradableMediator* room = mediators["room_party"];
  ASSERT_GE(Choose(room), 0);
  ASSERT_EQ(window->currentSelectedObject(), room);
  EXPECT_EQ(Panel()._waitText->text(), "Opens 1 h after purchase");
  EXPECT_EQ(Panel()._descriptionText->text().find("Best buy"), std::string::npos) << "it pays only in an hour";
  Buy()._button->Press();
  ASSERT_TRUE(room->IsUnlocking());
  rt.RunSeconds(0.5);
  const std::string text = Panel()._descriptionText->text();
  EXPECT_EQ(text.find("Best buy"), std::string::npos) << text;

  // Every box the panel can show at one time is apart from the others; the description fits its box.
  auto box = [](engine::Component* c) {
    auto* r = dynamic_cast<engine::RectTransform*>(c->transform());
    const auto corners = r->GetWorldCorners();
    return std::array<float, 4>{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  };
  auto apart = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[2] <= b[0] + 0.5f || b[2] <= a[0] + 0.5f || a[3] <= b[1] + 0.5f || b[3] <= a[1] + 0.5f;
  };
  engine::Text& description = *Panel()._descriptionText;
  const auto* descriptionBox = dynamic_cast<engine::RectTransform*>(description.transform());
  EXPECT_LE(description.Measure(descriptionBox->rect().width).y, descriptionBox->rect().height + 0.5f)
      << "\"" << description.text() << "\" at " << description.fontSize();
  const std::vector<std::pair<const char*, engine::Component*>> parts = {
      {"title", Panel()._titleText.get()},        {"description", &description},
      {"level", Panel()._levelText.get()},        {"steps", Panel()._levelProgression->transform()},
      {"countdown", Panel()._unlockTimer.get()},  {"button", &Buy()},
      {"wait", Panel()._waitText.get()}};
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      if (std::string(parts[i].first) == "countdown" && std::string(parts[j].first) == "wait") continue;  // never both
      EXPECT_TRUE(apart(box(parts[i].second), box(parts[j].second))) << parts[i].first << " over " << parts[j].first;
    }
  ASSERT_TRUE(Panel()._maxLevel);
  for (auto& [name, part] : parts)
    if (std::string(name) != "button") {
      EXPECT_TRUE(apart(box(Panel()._maxLevel->transform()), box(part))) << "max level over " << name;
    }
}

TEST_F(UpgradeWindowInTheGameTest, TheBestBuyIsTheRaiseOfTheCoinsPaid) {
  // A new restaurant's dining room: the seat rows with a wait are never the best buy, and the
  // figure is what the payout (whole tens every interval) then adds a minute.
  Open("Dining room");
  auto* income = engine::Object::FindObjectOfType<Snackora::Economy::RestaurantIncome>();
  ASSERT_TRUE(income && income->_profitCalculator);
  const auto advice = income->Advice();
  const double step = 10.0 * 60.0 / income->_profitCalculator->_interval;  // one ten more a payout
  std::string best;
  double bestGain = 0;
  for (auto& m : window->Upgradables) {
    const double gain = advice.GainOf(m->UnitId());
    EXPECT_NEAR(std::fmod(gain + 1e-6, step), 0.0, 1e-3) << m->UnitId() << " " << gain;
    if (m->UnlockWait() <= 0 && gain > bestGain) {
      bestGain = gain;
      best = m->Name();
    }
  }
  ASSERT_FALSE(best.empty());
  for (size_t i = 0; i < window->Upgradables.size(); ++i) {
    window->_buttons[i]->_toggle->set_isOn(true);
    const std::string text = Panel()._descriptionText->text();
    const bool shown = text.find("Best buy here: +" + std::to_string(static_cast<int64_t>(bestGain)) + " a minute") != std::string::npos;
    EXPECT_EQ(shown, window->Upgradables[i]->Name() == best) << window->Upgradables[i]->Name() << ": " << text;
    if (window->Upgradables[i]->UnlockWait() > 0) {
      EXPECT_EQ(text.find("Best buy"), std::string::npos) << text;
    }
  }
}

TEST_F(UpgradeWindowInTheGameTest, EscClosesTheWindowAndTheTabIsACaption) {
  Open("Kitchen");
  ASSERT_TRUE(window->isOpen());
  UpgradableMediator* chosen = window->currentSelectedObject();
  ASSERT_TRUE(chosen && chosen->IsSelected());
  // The window's only tab is on, and takes no taps: no sound, nothing to hit.
  ASSERT_TRUE(window->_defaultTab);
  auto* toggle = window->_defaultTab->GetComponent<engine::Toggle>();
  ASSERT_TRUE(toggle);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_FALSE(toggle->interactable());
  for (auto& c : window->_defaultTab->gameObject()->components()) {
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) {
      EXPECT_FALSE(g->raycastTarget);
    }
    EXPECT_EQ(std::string(c->TypeName()).find("Sound"), std::string::npos) << c->TypeName();
  }

  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  rt.RunFrames(1);
  engine::Input::FeedKey(engine::KeyCode::Escape, false);
  rt.RunFrames(1);
  EXPECT_FALSE(window->isOpen());
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_FALSE(chosen->IsSelected());
  Open("Counter");
  EXPECT_EQ(window->_headerText->text(), "Counter") << "the next area opens it again";
}

TEST_F(UpgradeWindowInTheGameTest, AGemPriceIsShownCheckedAndPaidInGems) {
  // The party room opens for 50 gems (and no coins).
  auto hard = Hard();
  ASSERT_TRUE(hard);
  hard->SetAmount(0);
  SetSoft(1000000);
  Open("Outside");
  UpgradableMediator* room = mediators["room_party"];
  ASSERT_GE(Choose(room), 0);
  ASSERT_EQ(window->currentSelectedObject(), room);
  EXPECT_EQ(Buy()._priceText->text(), "<sprite index=1>  50") << "the gem picture, not the coin";
  EXPECT_FALSE(Buy().interactable()) << "0 gems, a million coins";
  Buy()._button->Press();
  EXPECT_FALSE(room->IsUnlocking());
  EXPECT_DOUBLE_EQ(manager->currency()->Amount(), 1000000);
  EXPECT_DOUBLE_EQ(hard->Amount(), 0);

  hard->SetAmount(100);
  EXPECT_TRUE(Buy().interactable()) << "checked again when the gems change";
  Buy()._button->Press();
  EXPECT_TRUE(room->IsUnlocking());
  EXPECT_DOUBLE_EQ(hard->Amount(), 50);
  EXPECT_DOUBLE_EQ(manager->currency()->Amount(), 1000000) << "no coins";
  EXPECT_FALSE(Buy().interactable());
  EXPECT_EQ(Buy()._label->text(), "Opening");
}

TEST_F(UpgradeWindowInTheGameTest, ARefusedPurchaseLeavesTheWindowAsItWas) {
  // The party room not bought yet, without the gems it costs: a purchase the unit refuses (as a
  // press would try it, whatever the button shows) changes nothing the window shows.
  Hard()->SetAmount(0);
  SetSoft(1e9);
  Open("Outside");
  UpgradableMediator* room = mediators["room_party"];
  const int index = Choose(room);
  ASSERT_GE(index, 0);
  ASSERT_EQ(window->currentSelectedObject(), room);
  EXPECT_EQ(Buy()._label->text(), "Purchase");
  room->Upgrade();
  EXPECT_EQ(room->CurrentLevel(), 0);
  EXPECT_EQ(Buy()._label->text(), "Purchase") << "still not bought";
  EXPECT_TRUE(window->_buttons[index]->_plusSign->activeSelf());
  EXPECT_EQ(window->_buttons[index]->_levelText->text(), "0");
  EXPECT_FALSE(Panel()._levelProgression->activeSelf());
  EXPECT_DOUBLE_EQ(manager->currency()->Amount(), 1e9);
}

}  // namespace
