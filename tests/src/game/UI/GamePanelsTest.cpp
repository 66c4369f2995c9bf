// The game's small panels: the progress bar's share and percent, the timer's text and the
// purchase button that follows the currency.
#include "Tramwick.Economics/Currency.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/EngineTypes.h"
#include "game/UI/ProgressbarView.h"
#include "game/UI/PurchaseButtonView.h"
#include "game/UI/TimerView.h"

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Fixture for the panel tests. gtest builds a new one for each test, so every test gets its own
// runtime and "Panels" scene. Tests create views through Make, wire their fields by hand as scene
// data otherwise would, then drive them through public calls and read the resulting texts, sprites
// and flags.
class GamePanelsTest : public ::testing::Test {
 protected:
  // The member rt is already constructed when this body runs, so the scene is there before a test
  // makes its first object.
  GamePanelsTest() {
    engine::RegisterEngineTypes();
    rt.CreateScene("Panels");
  }
  // Puts the component on a new object of its own. A test that needs several components on one
  // object adds the others through gameObject().
  template <class T>
  T* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  engine::Runtime rt;
};

// The values are picked to land on halves: 1 of 8 is 12.5% and goes down to the even 12, 3 of 8 is
// 37.5% and goes up to the even 38. Plain rounding up would give 13% for the first.
TEST_F(GamePanelsTest, TheProgressBarShowsTheShareAndAWholePercentHalvesToEven) {
  auto* bar = Make<Tramwick::UI::ProgressbarView>("Bar");
  bar->_fillArea = Make<engine::Image>("Fill");
  bar->_text = Make<engine::Text>("Percent");
  bar->MaxValue = 8;
  struct Case { float value; float fill; const char* text; };
  for (const Case& c : {Case{1, 0.125f, "12%"}, Case{3, 0.375f, "38%"}, Case{0, 0.0f, "0%"}, Case{8, 1.0f, "100%"}}) {
    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->_fillArea->fillAmount(), c.fill) << c.value;
    EXPECT_EQ(bar->_text->text(), c.text) << c.value;
  }
  // With a maximum of 0 the share would be 0/0, so the bar has to handle this case apart to print
  // "0%".
  bar->MaxValue = 0;
  bar->SetValue(0);
  EXPECT_EQ(bar->_text->text(), "0%") << "an area without levels";
}

// Whole days are dropped, not carried into the hours: 26h leaves 02:00:00. Fractions of a second
// are cut, not rounded, so 59.9 stays at 59.
TEST(TimerViewTest, ShowsHoursMinutesAndSecondsWithoutDays) {
  EXPECT_EQ(Tramwick::UI::TimerView::Format(1h + 5min + 9s), "01:05:09");
  EXPECT_EQ(Tramwick::UI::TimerView::Format(26h), "02:00:00");
  EXPECT_EQ(Tramwick::UI::TimerView::Format(std::chrono::duration<double>(59.9)), "00:00:59");
}

TEST_F(GamePanelsTest, ThePurchaseButtonWakesUpWhenTheCurrencyCoversThePrice) {
  auto* view = Make<Tramwick::UI::PurchaseButtonView>("Buy");
  view->_button = view->gameObject()->AddComponent<engine::Button>();
  view->_background = view->gameObject()->AddComponent<engine::Image>();
  view->_priceText = Make<engine::Text>("Price");
  // Two separate empty sprites are enough, since the checks compare pointers and not pictures.
  view->_activeSprite = std::make_shared<engine::Sprite>();
  view->_inactiveSprite = std::make_shared<engine::Sprite>();
  auto currency = std::make_shared<Tramwick::Economics::Currency>(499.0);
  int bought = 0;
  view->Initilize(currency, 500, [&] { ++bought; });
  EXPECT_EQ(view->_priceText->text(), "<sprite index=0>  500");
  EXPECT_FALSE(view->interactable());
  EXPECT_EQ(view->_background->sprite, view->_inactiveSprite);
  // 499 + 1 meets the price of 500 exactly, so an equal balance must count as enough.
  currency->Add(1);
  EXPECT_TRUE(view->interactable()) << "without being set up again";
  EXPECT_EQ(view->_background->sprite, view->_activeSprite);
  view->_button->Press();
  EXPECT_EQ(bought, 1);
  // Set up again (as after every purchase), it follows the new price only, once.
  view->Initilize(currency, 600, [&] { ++bought; });
  EXPECT_FALSE(view->interactable());
  view->_button->Press();
  EXPECT_EQ(bought, 1) << "not interactable";
  int purchases = 0;
  view->OnPurchase.AddListener([&] { ++purchases; });
  // The earlier press only ran its callback and took no coins, so the balance is 500 + 100 = 600.
  // Purchase() then takes the new price once, which leaves 0.
  currency->Add(100);
  view->Purchase();
  EXPECT_DOUBLE_EQ(currency->Amount(), 0);
  EXPECT_EQ(purchases, 1);
}

TEST_F(GamePanelsTest, APriceInTwoCurrenciesNeedsBothAndARunningUnlockCannotBeBought) {
  auto* view = Make<Tramwick::UI::PurchaseButtonView>("Buy");
  view->_button = view->gameObject()->AddComponent<engine::Button>();
  view->_background = view->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* priceBox = engine::RectTransform::Create("Price");
  // The width of 280 is the limit that the measured price text is held to below.
  priceBox->set_sizeDelta({280, 50});
  view->_priceText = priceBox->gameObject()->AddComponent<engine::Text>();
  view->_label = Make<engine::Text>("Label");
  view->_priceText->set_fontSize(34);
  view->_activeSprite = std::make_shared<engine::Sprite>();
  view->_inactiveSprite = std::make_shared<engine::Sprite>();
  auto coins = std::make_shared<Tramwick::Economics::Currency>(5e6);
  auto gems = std::make_shared<Tramwick::Economics::Currency>(10.0);
  int bought = 0;
  // Each entry is a currency, an amount and the sprite index that appears before the amount in the
  // text.
  view->Initilize({{coins, 1403550, 0}, {gems, 25, 1}}, [&] { ++bought; });
  view->SetLabel("Upgrade");
  // a price is raised to its three digits: 1403550 reads 1.41M, so no balance of "1.4M" seems to cover it
  EXPECT_EQ(view->_priceText->text(), "<sprite index=0>  1.41M   <sprite index=1>  25");
  EXPECT_LE(view->_priceText->Measure(0).x, 280.0f) << "fits its box on one line";
  EXPECT_FALSE(view->interactable()) << "the coins cover their part, the gems do not";
  view->_button->Press();
  EXPECT_EQ(bought, 0);
  // 10 + 15 is exactly the 25 asked for.
  gems->Add(15);
  EXPECT_TRUE(view->interactable()) << "checked again when the gems change";
  // This leaves 1,000,000 coins, less than the 1,403,550 needed, while the gems still suffice.
  coins->Spend(4e6);
  EXPECT_FALSE(view->interactable()) << "and when the coins do";
  coins->Add(4e6);

  // A timed unlock running: the time left instead of the price, not pressable, whatever is paid.
  view->ShowTimeLeft(59.4);
  EXPECT_EQ(view->_priceText->text(), "00:00:59");
  EXPECT_EQ(view->_label->text(), "Opening");
  EXPECT_FALSE(view->interactable());
  EXPECT_EQ(view->_background->sprite, view->_inactiveSprite);
  // Both parts of the price are covered here, so a balance change that simply repeated the price
  // check would switch the button back on during the countdown.
  coins->Add(1);
  EXPECT_FALSE(view->interactable());
  // An empty value ends the countdown. The label given to SetLabel earlier must return without
  // being set again.
  view->ShowTimeLeft(std::nullopt);
  EXPECT_EQ(view->_label->text(), "Upgrade");
  EXPECT_TRUE(view->interactable());
  EXPECT_EQ(view->_priceText->fontSize(), 34.0f) << "a short text gets the editor's size back";

  // An entry of 0 is not shown; nothing left to pay is free.
  view->Initilize({{coins, 500, 0}, {gems, 0, 1}}, [] {});
  EXPECT_EQ(view->_priceText->text(), "<sprite index=0>  500");
  view->Initilize(std::vector<Tramwick::UI::PurchaseButtonView::PriceEntry>{}, [] {});
  EXPECT_EQ(view->_priceText->text(), "Free");
  EXPECT_TRUE(view->interactable());
}

}  // namespace
