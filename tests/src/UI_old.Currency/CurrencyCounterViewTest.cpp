/*
 * Checks that the soft and hard currency counters write their amounts only once the game state is
 * ready, and then follow each change of the currency. The fixture supplies a balance with 0 soft
 * and 100 hard; each test adds counters under the scene root, initializes the state and runs some
 * frames before reading the text. Amounts are then changed directly on the shared currency
 * objects, which reach the text through the change event. The other tests cover a destroyed
 * counter, which must unsubscribe, and a balance that lacks the currency.
 */
#include "Economics/ProfitCalculator.h"
#include "UI_old.Currency/HardCurrencyCounterView.h"
#include "UI_old.Currency/SoftCurrencyCounterView.h"

#include "src/Tramwick.Economics/EconomicsTestSupport.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using UI_old::Currency::HardCurrencyCounterView;
using UI_old::Currency::SoftCurrencyCounterView;

class CurrencyCounterViewTest : public economy_test::EconomySceneTest {
 protected:
  // Hands the text back through the reference. It starts as "-", so a counter that has written
  // nothing differs from one that wrote "0". Setting the text after adding the view is early
  // enough, as no frame has run yet.
  template <class V>
  V* MakeCounter(const char* name, engine::Text*& text) {
    auto* view = Add<V>(name);
    engine::Transform* parent = view->transform();
    engine::GameObject* go = engine::RectTransform::Create("Amount", parent)->gameObject();
    text = go->AddComponent<engine::Text>();
    text->set_text("-");
    view->_text = text;
    return view;
  }
};

TEST_F(CurrencyCounterViewTest, ShowsTheAmountOnceReadyAndAfterEveryChange) {
  engine::Text* softText = nullptr;
  engine::Text* hardText = nullptr;
  MakeCounter<SoftCurrencyCounterView>("SoftCounter", softText);
  MakeCounter<HardCurrencyCounterView>("HardCounter", hardText);
  auto* calc = Add<Economics::ProfitCalculator>("ProfitCalculator");
  // The run of 3 s below is long enough for one payout and too short for two, so the text goes
  // from 0 to 50.
  calc->_interval = 3.0f;
  rt.RunSeconds(0.5);
  EXPECT_EQ(softText->text(), "-") << "nothing is shown before the game state is ready";

  state->Initialize();
  rt.RunSeconds(0.1);
  EXPECT_EQ(softText->text(), "0");
  EXPECT_EQ(hardText->text(), "100");

  rt.RunSeconds(3.0);  // the income payout
  EXPECT_EQ(softText->text(), "50");
  soft->SetAmount(12);  // a purchase
  EXPECT_EQ(softText->text(), "12");
  soft->SetAmount(-1);  // denied: nothing to show
  EXPECT_EQ(softText->text(), "12");
  soft->SetAmount(1250);  // a refund, in the short notation
  EXPECT_EQ(softText->text(), "1.25K");
  soft->SetAmount(56438740.74);  // a counter above a million keeps to a few characters
  EXPECT_EQ(softText->text(), "56.4M");
  hard->SetAmount(80);
  EXPECT_EQ(hardText->text(), "80");
}

TEST_F(CurrencyCounterViewTest, ADestroyedCounterStopsListening) {
  engine::Text* text = nullptr;
  auto* view = MakeCounter<SoftCurrencyCounterView>("SoftCounter", text);
  state->Initialize();
  rt.RunSeconds(0.1);
  ASSERT_EQ(view->currency(), soft);
  // Compared as a difference, so other listeners on the same currency do not matter.
  size_t listening = soft->OnAmountChange().size();
  engine::Object::Destroy(view->gameObject());
  // The count is read after a frame, which gives the destruction time to take effect.
  rt.Tick();
  EXPECT_EQ(soft->OnAmountChange().size(), listening - 1);
  soft->SetAmount(10);  // the balance outlives the scene: this must not reach the destroyed view
}

TEST_F(CurrencyCounterViewTest, WithoutTheCurrencyItWarnsAndShowsNothing) {
  // A balance without a hard currency.
  auto empty = std::make_shared<economy_test::CurrencyBalance>(save);
  engine::Text* text = nullptr;
  auto* view = MakeCounter<HardCurrencyCounterView>("HardCounter", text);
  view->Balance = empty;  // replaces the injected balance before the start
  state->Initialize();
  rt.RunSeconds(0.1);
  EXPECT_EQ(text->text(), "-");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "CurrencyCounterView.ExtendedStart: no currency to show on HardCounter."));
}

}  // namespace
