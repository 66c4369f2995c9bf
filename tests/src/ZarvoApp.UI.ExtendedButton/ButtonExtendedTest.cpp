// ButtonExtended with one target of each kind on a small canvas, pressed through the event system.
#include "ZarvoApp.UI.ExtendedButton/Api/ButtonExtended.h"
#include "ZarvoApp.UI.ExtendedButton/Api/PressAnimations.h"
#include "ZarvoApp.UI.ExtendedButton/Impl/SilentButtonSound.h"
#include "engine/ui/UiTestScene.h"

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace {

using namespace ZarvoApp::UI::ExtendedButton;
using Api::ButtonExtended;
using Api::ExtendedTransitions;
using State = Api::ExtendedSelectionState;
using engine::Color;

// One button carries a target for each of four transition kinds, plus a tint target that is
// switched off as a control. All five get the same colours, sprites and materials, so a target
// that reacts in the wrong way shows up.
class ButtonExtendedTest : public engine::testing::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    image = MakeImage("Button", canvas->transform(), {400, 300}, {200, 80});
    rect = image->rectTransform();
    anim = image->gameObject()->AddComponent<Api::DefaultButtonAnimation>();
    button = image->gameObject()->AddComponent<ButtonExtended>();
    button->targetGraphic = image;
    image->gameObject()->AddComponent<Impl::SilentButtonSound>();

    label = engine::RectTransform::Create("Label", rect)->gameObject()->AddComponent<engine::Text>();
    icon = MakeImage("Icon", rect, {10, 10}, {20, 20});
    icon->sprite = ownSprite;
    untouched = MakeImage("Untouched", rect, {30, 10}, {20, 20});
    font = engine::RectTransform::Create("Font", rect)->gameObject()->AddComponent<engine::Text>();

    colors.normalColor = Color(1, 1, 1, 1);
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0.2f, 0.4f, 0.6f, 1);
    colors.selectedColor = Color(0.8f, 0.8f, 0.8f, 1);
    colors.disabledColor = Color(0.3f, 0.3f, 0.3f, 0.5f);
    // Differs from 1 so that a forgotten multiplication is noticed: pressed green must come out as
    // 0.4 * 1.5 = 0.6.
    colors.colorMultiplier = 1.5f;
    // Every sprite and material is a separate object, because the tests compare pointers and not
    // contents. There is no sprite for the normal state, which falls back on the image's own.
    for (auto* s : {&sprites.highlightedSprite, &sprites.pressedSprite, &sprites.selectedSprite, &sprites.disabledSprite})
      *s = std::make_shared<engine::Sprite>();
    for (auto* m : {&mats.normalMat, &mats.highlightedMat, &mats.pressedMat, &mats.selectedMat, &mats.disabledMat})
      *m = std::make_shared<engine::Asset>();

    // Use the returned reference before the next add, since a growing list may move its elements.
    auto add = [&](engine::Graphic* g, ExtendedTransitions t) -> Api::TargetExtended& {
      Api::TargetExtended& target = button->_extendedTargets.emplace_back();
      target._targetGraphic = g;
      target._transition = t;
      target._colors = colors;
      target._spriteState = sprites;
      target._materialState = mats;
      return target;
    };
    add(label, ExtendedTransitions::ColorTint);
    add(icon, ExtendedTransitions::SpriteSwap);
    add(untouched, ExtendedTransitions::ColorTint)._isActive = false;
    add(font, ExtendedTransitions::Material);
    // The button's own image is the animation target, so the animation found is the one on the
    // button's object.
    add(image, ExtendedTransitions::Animation);
  }

  // Pointer 0 at the button's centre. Going through the event system means the press has to find
  // the button by its position.
  void Press() { events->PointerDown(0, {400, 300}); }
  void Lift() { events->PointerUp(0, {400, 300}); }

  engine::Image* image = nullptr;
  engine::RectTransform* rect = nullptr;
  Api::DefaultButtonAnimation* anim = nullptr;
  ButtonExtended* button = nullptr;
  engine::Text* label = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* untouched = nullptr;
  engine::Text* font = nullptr;
  std::shared_ptr<engine::Sprite> ownSprite = std::make_shared<engine::Sprite>();
  engine::ColorBlock colors;
  engine::SpriteState sprites;
  Api::MaterialState mats;
  // As a member it is created before SetUp runs, so it also captures what the components log while
  // they are being built.
  engine::ScopedLogCapture log;
};

// States are applied directly and at once, one after another on the same button, so each row must
// also undo what the row before it left behind.
TEST_F(ButtonExtendedTest, EveryStateReachesEveryActiveTarget) {
  struct Case {
    State state;
    Color color;
    std::shared_ptr<engine::Sprite> sprite;  // null: the image's own sprite shows
    std::shared_ptr<engine::Asset> material;
  };
  // The value 5 row expects a black tint, the image's own sprite and no material, while the
  // animation still receives the raw value. Normal comes last so that the fade below starts from
  // the normal colour.
  const Case cases[] = {
      {State::Pressed, colors.pressedColor, sprites.pressedSprite, mats.pressedMat},
      {State::Highlighted, colors.highlightedColor, sprites.highlightedSprite, mats.highlightedMat},
      {State::Selected, colors.selectedColor, sprites.selectedSprite, mats.selectedMat},
      {State::Disabled, colors.disabledColor, sprites.disabledSprite, mats.disabledMat},
      {static_cast<State>(5), Color::black(), nullptr, nullptr},  // outside the five states
      {State::Normal, colors.normalColor, nullptr, mats.normalMat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    button->DoExtendedTransitions(c.state, true);
    // The expected tint is the state's colour times the multiplier: pressed red is 0.2 * 1.5 =
    // 0.3.
    Color want = c.color * colors.colorMultiplier;
    EXPECT_FLOAT_EQ(label->tintColor().r, want.r);
    EXPECT_FLOAT_EQ(label->tintColor().a, want.a) << "the tint includes alpha";
    // With no override set, overrideSprite() gives back the image's own sprite, so that is the
    // value to expect for a null entry.
    EXPECT_EQ(icon->overrideSprite(), c.sprite ? c.sprite : ownSprite);
    EXPECT_EQ(font->fontSharedMaterial, c.material);
    EXPECT_EQ(anim->selectionState(), c.state);
    // Even the normal state would turn this red into 1 * 1.5 = 1.5, so a value of 1 proves that no
    // state got through.
    EXPECT_FLOAT_EQ(untouched->tintColor().r, 1.0f) << "an inactive target keeps its look";
  }

  // Without `instant` the tint fades over the block's duration.
  button->DoExtendedTransitions(State::Pressed, false);
  // No frame has run since the call, so green is still 1 * 1.5 = 1.5. It must reach 0.6 within
  // 0.15 s, which relies on the colour block's default duration, as the fixture sets none.
  EXPECT_FLOAT_EQ(label->tintColor().g, colors.normalColor.g * colors.colorMultiplier);
  rt.RunSeconds(0.15);
  EXPECT_FLOAT_EQ(label->tintColor().g, colors.pressedColor.g * colors.colorMultiplier);
}

TEST_F(ButtonExtendedTest, AnInactiveButtonReachesNoTargetAndNoHook) {
  // Puts the targets in a known state first, so that a pressed state slipping through later would
  // be visible.
  button->DoExtendedTransitions(State::Normal, true);
  button->gameObject()->SetActive(false);
  button->DoExtendedTransitions(State::Pressed, true);
  engine::PointerEventData e(events);
  // Called directly instead of through Press(), so the button's own check is tested and not
  // whether the event system skips inactive objects.
  button->ExtendedPointerDown(e);
  EXPECT_EQ(icon->overrideSprite(), ownSprite);
  EXPECT_EQ(anim->selectionState(), State::Normal);
  EXPECT_FALSE(log->Contains("On Button pressed (interactable): \"ring!\" and \"purrrr...\""));
}

TEST_F(ButtonExtendedTest, SpriteSwapReachesOnlyAnActiveImageTheTargetMayTreatAsOne) {
  struct Case {
    const char* name;
    bool isImage, graphicActive, swapped;
  };
  // The second and third rows each switch off one condition of the first, so a failure points to
  // the condition that was ignored.
  const Case cases[] = {
      {"Image", true, true, true},
      {"NotTreatedAsImage", false, true, false},
      {"OnInactiveObject", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Image* img = MakeImage(c.name, rect, {50, 10}, {20, 20});
    img->sprite = ownSprite;
    img->gameObject()->SetActive(c.graphicActive);
    // A target on its own, outside any button, so nothing but the call below can change the image.
    Api::TargetExtended target;
    target._transition = ExtendedTransitions::SpriteSwap;
    target._spriteState = sprites;
    target._isImage = c.isImage;
    target.set_image(img);
    EXPECT_EQ(target._targetGraphic.get(), img) << "setting the image sets the graphic";
    target.DoTransitionState(State::Pressed, true);
    // Where no swap is allowed, the image must still show its own sprite.
    EXPECT_EQ(img->overrideSprite(), c.swapped ? sprites.pressedSprite : ownSprite);
  }
}

TEST_F(ButtonExtendedTest, AnInactiveAnimationTargetIgnoresStatesAndPresses) {
  engine::Image* badge = MakeImage("Badge", rect, {50, 10}, {20, 20});
  auto* badgeAnim = badge->gameObject()->AddComponent<Api::DefaultButtonAnimation>();
  // The badge sits on its own object but joins the same button, so one press is offered to both
  // animation targets and only the active flag tells them apart.
  Api::TargetExtended& target = button->_extendedTargets.emplace_back();
  target._targetGraphic = badge;
  target._transition = ExtendedTransitions::Animation;
  target._isActive = false;
  Press();
  rt.RunSeconds(0.25);
  EXPECT_EQ(badgeAnim->selectionState(), State::Normal);
  EXPECT_FLOAT_EQ(badge->rectTransform()->localScale().x, 1.0f);
  // Without this control the test would also pass if the press had missed the button altogether.
  EXPECT_FLOAT_EQ(rect->localScale().x, 0.85f) << "the active animation target still plays";
}

TEST_F(ButtonExtendedTest, APressShrinksAnEnabledButtonAndShakesADisabledOne) {
  Press();
  // Read before any frame runs: the state arrives within the press itself, while the shrinking
  // needs time.
  EXPECT_EQ(anim->selectionState(), State::Pressed) << "the state arrives before the press";
  EXPECT_TRUE(log->Contains("On Button pressed (interactable): \"ring!\" and \"purrrr...\"")) << log->Dump();
  rt.RunSeconds(0.25);
  EXPECT_FLOAT_EQ(rect->localScale().x, 0.85f);
  Lift();
  // The scale has to be back at 1 before the button is disabled, or the last check could not tell
  // an old shrink from a new one.
  rt.RunSeconds(0.25);
  EXPECT_FLOAT_EQ(rect->localScale().x, 1.0f);

  button->set_interactable(false);
  EXPECT_EQ(anim->selectionState(), State::Disabled);
  // Noted before the press, because the shake moves the button away from this position and must
  // bring it back exactly.
  engine::Vector2 home = rect->anchoredPosition();
  Press();
  EXPECT_TRUE(log->Contains("On Button pressed (non-interactable): \"OUCH!\" and \"bzzz!...\""));
  // Samples the shake while it is still running. The 0.3 s after the lift bring the total to 0.5
  // s, by which time it must have ended.
  rt.RunSeconds(0.2);
  EXPECT_NE(rect->anchoredPosition().x, home.x) << "shaking";
  Lift();
  rt.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, home.x) << "back at its noted position";
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, home.y);
  EXPECT_FLOAT_EQ(rect->localScale().x, 1.0f) << "a disabled button does not shrink";
}

TEST_F(ButtonExtendedTest, LiftAndTiltWhileHeldAndNothingWhileDisabled) {
  // This button spans x 50 to 150, well away from the fixture's button at 300 to 500, so the
  // presses at (100, 100) reach only this one.
  engine::Image* other = MakeImage("Other", canvas->transform(), {100, 100}, {100, 50});
  auto* tilt = other->gameObject()->AddComponent<Api::RotationOffsetAnimation>();
  auto* b = other->gameObject()->AddComponent<ButtonExtended>();
  b->_extendedTargets.emplace_back()._targetGraphic = other;
  b->_extendedTargets.back()._transition = ExtendedTransitions::Animation;
  engine::RectTransform* r = other->rectTransform();
  // The lift is relative to this resting height, so it is saved before the first press.
  float y = r->anchoredPosition().y;

  events->PointerDown(0, {100, 100});
  rt.RunSeconds(0.25);
  // Offset and rotation are read from the component, so changing their defaults does not break the
  // test. The scale of 1.2 is fixed here and would have to be changed along with the animation.
  EXPECT_FLOAT_EQ(r->anchoredPosition().y, y + tilt->_offset);
  EXPECT_NEAR(r->localEulerAngles().z, tilt->_rotation, 1e-3);
  EXPECT_FLOAT_EQ(r->localScale().x, 1.2f);
  events->PointerUp(0, {100, 100});
  rt.RunSeconds(0.25);
  EXPECT_FLOAT_EQ(r->anchoredPosition().y, y);
  EXPECT_FLOAT_EQ(r->localScale().x, 1.0f);

  b->set_interactable(false);
  events->PointerDown(0, {100, 100});
  // Waits as long as the enabled press did, so an animation started by mistake would have had time
  // to show.
  rt.RunSeconds(0.25);
  EXPECT_FLOAT_EQ(r->anchoredPosition().y, y);
  EXPECT_FLOAT_EQ(r->localScale().x, 1.0f);
}

}  // namespace
