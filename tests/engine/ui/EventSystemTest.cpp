/*
 * Sends pointer presses, moves and releases at fixed screen points into the event system of a test
 * canvas and checks who receives them. Each point becomes a list of ray cast hits, the topmost hit
 * is offered the event, and a parent takes it when the hit object has no handler. Buttons, toggles
 * and recording probes at the receiving end show the result. Pointer calls act at once; frames are
 * run only for tint fades and for the toggle group's Start.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace engine::testing {

namespace {

/// Records the pointer events it receives as "name:event".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  // Owned by the test and shared by its probes, so the order of events across objects is kept. It
  // must be set before the first event, because Note uses it unchecked.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) { log->push_back(name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
};

using Log = std::vector<std::string>;

}  // namespace

using EventSystemTest = UiTestScene;

TEST_F(EventSystemTest, RayCastsComeInDrawOrderAcrossSiblingsAndCanvases) {
  // Back covers x 200 to 600, Front 350 to 450 and Overlay 375 to 425, so the three overlap only
  // around the centre and x = 230 lies in Back alone.
  Image* back = MakeImage("Back", canvas->transform(), {400, 300}, {400, 400});
  Image* front = MakeImage("Front", canvas->transform(), {400, 300}, {100, 100});
  Canvas* top = MakeCanvas("Top", 5);
  Image* overlay = MakeImage("Overlay", top->transform(), {400, 300}, {50, 50});
  (void)back;
  (void)front;
  (void)overlay;

  auto hits = events->RaycastAll({400, 300});
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Overlay", "Front", "Back"}))
      << "the higher sorting order first, then later siblings over earlier ones";

  EXPECT_EQ(events->RaycastAll({230, 300}).size(), 1u) << "only Back covers x=230";
  EXPECT_TRUE(events->RaycastAll({10, 10}).empty());

  // A child draws over its parent, and under its parent's later siblings.
  MakeImage("Child", back->transform(), {200, 200}, {10, 10});
  // Child sits at (200, 200) from Back's bottom left corner, which is at (200, 100), and so lands
  // on the tested point (400, 300).
  names.clear();
  for (auto& h : events->RaycastAll({400, 300})) names.push_back(h.gameObject->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Overlay", "Front", "Child", "Back"}));
}

TEST_F(EventSystemTest, GroupsBlockRayCastsAndTurnOffInteraction) {
  Image* back = MakeImage("Back", canvas->transform(), {400, 300}, {400, 400});
  Image* panel = MakeImage("Panel", canvas->transform(), {400, 300}, {200, 200});
  auto* button = panel->gameObject()->AddComponent<Button>();
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  EXPECT_EQ(events->RaycastAll({400, 300}).front().gameObject, panel->gameObject());
  // The switch takes away only the panel's own hit; the ray goes on and finds Back.
  group->set_blocksRaycasts(false);
  auto hits = events->RaycastAll({400, 300});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, back->gameObject()) << "the panel lets rays pass to what is behind";

  // Rays are let in again, so the missing click below can only be due to the interactable switch.
  group->set_blocksRaycasts(true);
  group->set_interactable(false);
  EXPECT_FALSE(button->IsInteractable());
  events->PointerDown(0, {400, 300});
  events->PointerUp(0, {400, 300});
  EXPECT_EQ(clicks, 0) << "no click through a non-interactable group";
  group->set_interactable(true);
  // The same press and release as before now counts, which shows that the points themselves were
  // right.
  events->PointerDown(0, {400, 300});
  events->PointerUp(0, {400, 300});
  EXPECT_EQ(clicks, 1);

  // A disabled canvas takes no rays at all.
  canvas->set_enabled(false);
  EXPECT_TRUE(events->RaycastAll({400, 300}).empty());
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
  Log log;
  Image* a = MakeImage("A", canvas->transform(), {200, 300}, {100, 100});
  Image* b = MakeImage("B", canvas->transform(), {600, 300}, {100, 100});
  a->gameObject()->AddComponent<Probe>()->log = &log;
  b->gameObject()->AddComponent<Probe>()->log = &log;
  // A child without handlers: events go to its parent.
  MakeImage("Label", a->transform(), {50, 50}, {20, 20});

  // Label's centre is at (200, 300) too, so it is what the ray hits first, yet A gets the events.
  events->PointerDown(0, {200, 300});
  events->PointerUp(0, {200, 300});
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

  log.clear();
  events->PointerDown(0, {200, 300});
  // No move is sent between press and release, so the release itself has to notice the 400 px jump
  // and send the drag events. B logs nothing, not even an enter.
  events->PointerUp(0, {600, 300});
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:begindrag", "A:drag", "A:up", "A:enddrag", "A:exit"}))
      << "released over B: A was dragged, no click";
}

TEST_F(EventSystemTest, DragPastTheThresholdSendsBeginDragEndAndCancelsTheClick) {
  Log log;
  Image* area = MakeImage("Area", canvas->transform(), {400, 300}, {600, 400});
  area->gameObject()->AddComponent<Probe>()->log = &log;
  Image* btn = MakeImage("Btn", area->transform(), {300, 200}, {100, 100});
  // The button handles presses but no drags, so a drag that starts on it is passed up to Area,
  // which does.
  auto* button = btn->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  events->PointerDown(0, {400, 300});
  events->PointerMove(0, {405, 300});  // under the 10 px threshold
  EXPECT_TRUE(std::find(log.begin(), log.end(), "Area:begindrag") == log.end());
  // 30 px from the press is past the threshold: this move sends begindrag and the first drag, the
  // next one the second drag.
  events->PointerMove(0, {430, 300});
  events->PointerMove(0, {460, 300});
  events->PointerUp(0, {460, 300});
  EXPECT_EQ(clicks, 0) << "the drag went to the parent, so the button's press was cancelled";
  Log drags;
  for (auto& s : log)
    if (s.find("drag") != std::string::npos) drags.push_back(s);
  EXPECT_EQ(drags, (Log{"Area:begindrag", "Area:drag", "Area:drag", "Area:enddrag"}));
}

TEST_F(EventSystemTest, PointerOverUiNeedsTheUiLayer) {
  Image* img = MakeImage("Img", canvas->transform(), {400, 300}, {100, 100});
  events->PointerMove(-1, {400, 300});
  EXPECT_TRUE(events->IsPointerOverGameObject());
  img->gameObject()->set_layer(0);
  // The pointer has not moved since; changing the layer alone changes the answer, so the layer is
  // looked at when the question is asked.
  EXPECT_FALSE(events->IsPointerOverGameObject()) << "hits on other layers do not count";
  EXPECT_FALSE(events->IsPointOverUiObject({10, 10}));
}

TEST_F(EventSystemTest, ButtonStatesReachTheirTint) {
  Image* img = MakeImage("Btn", canvas->transform(), {400, 300}, {100, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  button->colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  button->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
  button->colors.fadeDuration = 0.1f;
  using S = Selectable::SelectionState;

  // One change of state: the action, then the selection state it must lead to at once and the tint
  // the image must fade to.
  struct Step {
    const char* what;
    std::function<void()> act;
    S state;
    Color tint;
  };
  std::vector<Step> steps = {
      {"hover", [&] { events->PointerMove(-1, {400, 300}); }, S::Highlighted, button->colors.highlightedColor},
      {"press", [&] { events->PointerDown(-1, {400, 300}); }, S::Pressed, button->colors.pressedColor},
      {"release (selected)", [&] { events->PointerUp(-1, {400, 300}); }, S::Selected, button->colors.selectedColor},
      {"leave, click elsewhere", [&] {
         events->PointerMove(-1, {10, 10});
         // Moving away is not enough to leave Selected; a press on empty space takes the selection
         // from the button.
         events->PointerDown(-1, {10, 10});
         events->PointerUp(-1, {10, 10});
       }, S::Normal, button->colors.normalColor},
      {"disable", [&] { button->set_interactable(false); }, S::Disabled, button->colors.disabledColor},
  };
  // The steps build on each other, each starting from the state and the finished tint of the one
  // before, so their order matters.
  for (auto& s : steps) {
    s.act();
    EXPECT_EQ(button->currentSelectionState(), s.state) << s.what;
    // The fade takes 0.1 s: 0.05 s is half-way, and with the next 0.06 s it is over.
    rt.RunSeconds(0.05);
    EXPECT_NE(img->tintColor(), s.tint) << s.what << ": the tint fades, it does not jump";
    rt.RunSeconds(0.06);
    Color t = img->tintColor();
    // The configured colours are greys, so red speaks for the other two channels. Alpha is checked
    // for the disabled colour, which has 0.5.
    EXPECT_NEAR(t.r, s.tint.r, 1e-5f) << s.what;
    EXPECT_NEAR(t.a, s.tint.a, 1e-5f) << s.what;
  }
  EXPECT_EQ(img->color(), Color::white()) << "the authored colour is left alone";
}

TEST_F(EventSystemTest, ToggleGroupKeepsExactlyOneOn) {
  RectTransform* groupRect = RectTransform::Create("Group", canvas->transform());
  groupRect->set_anchorMin({0, 0});  // stretched over the canvas
  groupRect->set_anchorMax({1, 1});
  // No extra size on full-stretch anchors makes the group's rectangle equal to the canvas, so the
  // toggles' positions inside it are screen positions as well.
  groupRect->set_sizeDelta({0, 0});
  groupRect->set_anchoredPosition({0, 0});
  GameObject* groupGo = groupRect->gameObject();
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The centres are x = 100, 300 and 500, so the clicks at (500, 300) below hit the third
    // toggle.
    Image* img = MakeImage("T" + std::to_string(i), groupGo->transform(), {100.0f + 200 * i, 300}, {100, 100});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->set_group(group);
    toggles.push_back(t);
  }
  rt.Tick();  // the group's Start settles the state
  // Takes a fresh snapshot of the three states at each call.
  auto on = [&] {
    std::vector<bool> v;
    for (auto* t : toggles) v.push_back(t->isOn());
    return v;
  };
  EXPECT_EQ(on(), (std::vector<bool>{true, false, false})) << "without switch-off the first is turned on";

  events->PointerDown(0, {500, 300});
  events->PointerUp(0, {500, 300});
  // Turning the third on has to turn the first off within the same click; no frame runs in
  // between.
  EXPECT_EQ(on(), (std::vector<bool>{false, false, true}));

  std::vector<bool> reported;
  toggles[2]->onValueChanged.AddListener([&](bool v) { reported.push_back(v); });
  events->PointerDown(0, {500, 300});
  events->PointerUp(0, {500, 300});
  EXPECT_EQ(on(), (std::vector<bool>{false, false, true})) << "the only one on cannot be switched off";

  group->allowSwitchOff = true;
  // With allowSwitchOff set, the group no longer holds on to the last one, and all three may be
  // off.
  toggles[2]->set_isOn(false);
  EXPECT_EQ(on(), (std::vector<bool>{false, false, false}));
}

}  // namespace engine::testing
