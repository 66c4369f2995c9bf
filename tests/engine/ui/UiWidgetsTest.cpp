/*
 * Builds small UI hierarchies, in code or from inline JSON, and compares their geometry, values
 * and pointer hits with numbers worked out by hand. Apart from the rich text test, the tests run
 * on the shared fixture, so each begins with a fresh overlay canvas of 800x600 pixels. Where a
 * change needs a layout pass, the test runs one itself through the canvas, a runtime tick or the
 * layout rebuilder before it reads positions. Pointer input goes through the fixture's event
 * system as a press, moves and a release, and screen y grows upwards.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine::testing {

TEST(TextTags, ParseIntoRuns) {
  using K = TextRun::Kind;
  struct Case {
    const char* name;
    std::string text;
    // Each run lists its kind, text, sprite index (-1 for text) and font size. Runs compare as a
    // whole, so a wrong split fails even if the joined text is right.
    std::vector<TextRun> runs;
  };
  // The base size is 20, so the 50% case expects 10, and text after a closing size tag returns to
  // 20. Tags that can't be parsed stay in the text, while a stray closing size tag is dropped
  // without leaving an empty run.
  std::vector<Case> cases = {
      {"plain", "Upgrade", {{K::Text, "Upgrade", -1, 20}}},
      {"price with a coin", "<sprite index=0>     500",
       {{K::Sprite, "", 0, 20}, {K::Text, "     500", -1, 20}}},
      {"short sprite form", "a<sprite=3>", {{K::Text, "a", -1, 20}, {K::Sprite, "", 3, 20}}},
      {"size block", "Cheats\n<size=10>context: game</size> ",
       {{K::Text, "Cheats\n", -1, 20}, {K::Text, "context: game", -1, 10}, {K::Text, " ", -1, 20}}},
      {"percent size", "<size=50%>x", {{K::Text, "x", -1, 10}}},
      {"unknown tag stays text", "<wave>hi", {{K::Text, "<wave>hi", -1, 20}}},
      {"bad sprite index stays text", "<sprite index=x>", {{K::Text, "<sprite index=x>", -1, 20}}},
      {"unclosed bracket", "1 < 2", {{K::Text, "1 < 2", -1, 20}}},
      {"stray close tag", "</size>a", {{K::Text, "a", -1, 20}}},
  };
  for (auto& c : cases) EXPECT_EQ(Text::ParseRichText(c.text, 20.0f), c.runs) << c.name;

  auto bold = Text::ParseRichText("<b>B</b>", 12.0f);
  ASSERT_EQ(bold.size(), 1u);
  EXPECT_TRUE(bold[0].bold);
  auto col = Text::ParseRichText("<color=#FF000080>r</color>", 12.0f);
  // The size is asserted before indexing, since an empty result would make the next access
  // undefined.
  ASSERT_EQ(col.size(), 1u);
  ASSERT_TRUE(col[0].color.has_value());
  // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255 or about 0.502.
  EXPECT_NEAR(col[0].color->a, 128.0f / 255.0f, 1e-6f);
}

using UiWidgetsTest = UiTestScene;

TEST_F(UiWidgetsTest, CanvasScalerAndAnchorsLayOutInScreenPixels) {
  // Reference 400x300 on an 800x600 screen: one canvas unit is two pixels.
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // 800 / 400 and 600 / 300 both give 2, so the scale is the same whichever axis the scaler goes
  // by.
  scaler->referenceResolution = {400, 300};
  canvas->Refresh();
  RectTransform* panel = RectTransform::Create("Panel", canvas->transform());
  panel->set_anchorMin({0, 0});
  panel->set_anchorMax({1, 0});  // stretched along the bottom
  panel->set_pivot({0.5f, 0});
  panel->set_sizeDelta({-20, 50});
  panel->set_anchoredPosition({0, 10});
  // In canvas units the panel is 400 - 20 = 380 wide, centred at 200, so its left edge is at 10.
  // Times two, that gives x 20 and width 760. The bottom pivot puts its lower edge at 10 units, or
  // 20 pixels, and 50 units of height become 100.
  Rect r = panel->worldRect();
  EXPECT_NEAR(r.x, 20, 1e-3f);
  EXPECT_NEAR(r.width, 760, 1e-3f);
  EXPECT_NEAR(r.y, 20, 1e-3f);
  EXPECT_NEAR(r.height, 100, 1e-3f);

  // The screen grows: the stretched panel follows, its anchored position stays.
  Screen::SetSize(1600, 1200);
  // One unit is now one pixel, so the width is 1600 - 20 = 1580. The size delta is an offset from
  // the stretched anchors, not a width, which is why it needs no update.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  canvas->Refresh();
  r = panel->worldRect();
  EXPECT_NEAR(r.width, 1580, 1e-3f);
  EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 10));
}

TEST_F(UiWidgetsTest, SliderFollowsTheDragAndInputFieldFiltersByContentType) {
  RectTransform* area = RectTransform::Create("Slider", canvas->transform());
  area->set_sizeDelta({200, 20});  // centred: x 300..500
  // The Image sits on the slider's own object to give the ray caster something to hit; a bare
  // rectangle gets no pointer events.
  auto* slider = area->gameObject()->AddComponent<Image>()->gameObject()->AddComponent<Slider>();
  RectTransform* fill = RectTransform::Create("Fill", area);
  fill->set_sizeDelta({0, 0});
  slider->fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  events->PointerDown(0, {350, 300});
  events->PointerMove(0, {450, 300});
  events->PointerUp(0, {450, 300});
  // The press already sets a value: (350 - 300) / 200 = 0.25. The move gives (450 - 300) / 200 =
  // 0.75, and the release at the same point reports nothing more.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f}));
  // The slider shows its value by moving the fill's right anchor, so the fill needs no size of its
  // own.
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);

  auto* field = RectTransform::Create("Field", canvas->transform())->gameObject()->AddComponent<InputField>();
  struct Case {
    InputField::ContentType type;
    std::string typed;
    std::string kept;
  };
  // The integer field keeps a minus sign at the front and drops the later one along with the dot.
  // The decimal field drops the comma but keeps the first dot, so "1,5.2x" becomes "1.52".
  std::vector<Case> cases = {
      {InputField::ContentType::Standard, "ab 1\n", "ab 1"},
      {InputField::ContentType::IntegerNumber, "-12-3.4", "-1234"},
      {InputField::ContentType::DecimalNumber, "1,5.2x", "1.52"},
      {InputField::ContentType::Alphanumeric, "a_b!9", "ab9"},
  };
  for (auto& c : cases) {
    field->contentType = c.type;
    // The one field serves all cases, so the text is cleared first; otherwise the previous case's
    // characters would stay in front of the new ones.
    field->set_text("");
    field->ActivateInputField();
    field->AppendText(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
    field->DeactivateInputField();
  }
}

TEST_F(UiWidgetsTest, SceneFilesUseRectTransformsAndUiComponents) {
  // The scene names its components by strings, so the types have to be registered before it is
  // loaded.
  RegisterEngineTypes();
  // Capturing starts before the load, so the final check also covers messages logged while the
  // scene is read.
  ScopedLogCapture logs;
  Json scene = Json::parse(R"({"objects": [
    {"name": "Canvas", "transform": {"$type": "Engine.UI.RectTransform"},
     "components": [{"type": "Engine.UI.Canvas", "sortingOrder": 3}, {"type": "Engine.UI.GraphicRaycaster"}],
     "children": [
       {"name": "Buy", "transform": {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                      "sizeDelta": [100, 40], "anchoredPosition": [60, 30]},
        "components": [{"type": "Engine.UI.Image", "id": 5, "color": "#FF8000", "imageType": "Filled", "fillAmount": 0.5},
                       {"type": "Engine.UI.Button", "targetGraphic": 5, "interactable": false}]}
     ]}
  ]})");
  ASSERT_TRUE(SceneLoader::LoadJsonInto(rt.activeScene(), scene, "inline"));
  GameObject* buy = GameObject::Find("Buy");
  ASSERT_NE(buy, nullptr);
  auto* rect = dynamic_cast<RectTransform*>(buy->transform());
  ASSERT_NE(rect, nullptr);
  auto* image = buy->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  // The button's "targetGraphic": 5 refers to the image's "id": 5, and must resolve to that very
  // component, not to a copy.
  EXPECT_EQ(buy->GetComponent<Button>()->targetGraphic.get(), image);
  EXPECT_FALSE(buy->GetComponent<Button>()->interactable());
  Rect r = rect->worldRect();
  // The centre is 60, 30 from the canvas's bottom-left corner and the size is 100x40, so the lower
  // left corner is at 60 - 50 = 10 and 30 - 20 = 10.
  EXPECT_NEAR(r.x, 10, 1e-3f);
  EXPECT_NEAR(r.y, 10, 1e-3f);
  EXPECT_TRUE(logs->lines.empty()) << logs->Dump();
}

}  // namespace engine::testing

namespace engine::testing {

TEST_F(UiWidgetsTest, ScrollRectNormalisedPositionsAndClampedDrag) {
  // A 200x200 view over a 200x600 list, anchored at the view's top.
  Image* view = MakeImage("View", canvas->transform(), {400, 300}, {200, 200});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = RectTransform::Create("Content", view->transform());
  content->set_anchorMin({0, 1});
  content->set_anchorMax({1, 1});
  content->set_pivot({0.5f, 1});
  content->set_sizeDelta({0, 600});
  content->set_anchoredPosition({0, 0});
  scroll->content = content;
  scroll->horizontal = false;
  // Clamping without inertia makes the end position exact: nothing overshoots the edge or glides
  // on after the release.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;

  // The list is 400 taller than the view, and that is the whole scroll range. Position 1 is the
  // top with the content at y 0; position 0 is the bottom with the content pushed up to y 400.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f) << "content top at the view top";
  scroll->set_verticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f) << "bottom of the list in view";
  scroll->set_verticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);

  // The drag starts once past the threshold (at y 300, without a jump); 100 px up scroll the list
  // by 100; dragging past the end stops at it.
  events->PointerDown(0, {400, 250});
  events->PointerMove(0, {400, 300});
  events->PointerMove(0, {400, 400});
  EXPECT_NEAR(content->anchoredPosition().y, 100.0f, 1e-3f);
  // Counted from y 300 this asks for a scroll of 600, which stops at 400. The pointer has left
  // both the view and the screen, yet the drag goes on.
  events->PointerMove(0, {400, 900});
  events->PointerUp(0, {400, 900});
  EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f);
  // Some frames pass to show that the list stays at its end once released.
  rt.RunFrames(5);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

}  // namespace engine::testing

#include "engine/render/Camera.h"

namespace engine::testing {

TEST_F(UiWidgetsTest, WorldSpaceCanvasIsHitThroughTheCamera) {
  GameObject* camGo = GameObject::Create("Camera");
  camGo->set_tag("MainCamera");
  camGo->transform()->set_position({0, 0, -10});
  camGo->AddComponent<Camera>();

  Canvas* world = MakeCanvas("WorldCanvas", 0);
  world->renderMode = Canvas::RenderMode::WorldSpace;
  auto* root = dynamic_cast<RectTransform*>(world->transform());
  root->set_sizeDelta({2, 2});
  root->set_position({0, 0, 0});
  RectTransform* bar = RectTransform::Create("Bar", root);
  bar->set_anchorMin({0, 0});
  // Anchors at opposite corners with a zero size delta make the bar exactly as large as the 2x2
  // root.
  bar->set_anchorMax({1, 1});
  bar->set_sizeDelta({0, 0});
  bar->gameObject()->AddComponent<Image>();

  auto hits = events->RaycastAll({400, 300});  // the screen centre looks at the origin
  // One hit, although the ray also passes through the root: the root has no Image, and the
  // fixture's overlay canvas is empty.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, bar->gameObject());
  // The camera stands 10 units from the canvas and the ray starts at the near plane, so the
  // distance is 10 - 0.3 = 9.7.
  EXPECT_NEAR(hits[0].distance, 9.7f, 1e-3f) << "along the ray from the near plane (0.3)";
  EXPECT_TRUE(events->RaycastAll({5, 5}).empty()) << "the 2x2 canvas covers only the middle of the view";

  // Turned away from the camera it is skipped.
  root->set_eulerAngles({0, 180, 0});
  EXPECT_TRUE(events->RaycastAll({400, 300}).empty());
}

}  // namespace engine::testing

#include "engine/ui/Layout.h"

namespace engine::testing {

TEST_F(UiWidgetsTest, LayoutGroupsStackChildrenAndTheFitterSizesTheContent) {
  // A list like the cheat pages: a column of rows with preferred heights, padding and spacing,
  // its height fitted to the rows.
  RectTransform* list = RectTransform::Create("List", canvas->transform());
  // The height of 10 is far too small on purpose, so the later height check can pass only if the
  // fitter has replaced it.
  list->set_sizeDelta({300, 10});
  auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->padding = {10, 10, 5, 5};
  column->spacing = 4;
  // Spare height is not shared out among the rows, so each keeps its preferred height.
  column->childForceExpandHeight = false;
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (float h : {20.0f, 40.0f, 30.0f}) {
    RectTransform* row = RectTransform::Create("Row", list);
    row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
    rows.push_back(row);
  }
  RectTransform* skipped = RectTransform::Create("Skipped", list);
  // The ignored child must add neither height nor a third gap of 4 to the sum below.
  skipped->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;

  rt.Tick();  // the canvas lays out in its late update
  EXPECT_FLOAT_EQ(list->rect().height, 5 + 20 + 4 + 40 + 4 + 30 + 5);
  Rect listRect = list->worldRect();
  // Walks down from the top edge inside the padding. Each row's upper edge must meet the expected
  // line, which then moves to 4 below that row's bottom, so a wrong row height shows up at the
  // next row.
  float top = listRect.yMax() - 5;
  for (size_t i = 0; i < rows.size(); ++i) {
    Rect r = rows[i]->worldRect();
    EXPECT_NEAR(r.yMax(), top, 1e-3f) << "row " << i;
    EXPECT_NEAR(r.width, 280, 1e-3f) << "rows fill the width inside the padding";
    EXPECT_NEAR(r.x, listRect.x + 10, 1e-3f);
    top = r.y - 4;
  }

  // A row of buttons sharing the width by flexibility.
  RectTransform* bar = RectTransform::Create("Bar", canvas->transform());
  bar->set_sizeDelta({300, 50});
  bar->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 0;
  RectTransform* a = RectTransform::Create("A", bar);
  RectTransform* b = RectTransform::Create("B", bar);
  a->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
  b->gameObject()->AddComponent<LayoutElement>()->flexibleWidth = 2;  // takes 2 of 3 shares of the rest
  // Lays out the bar at once, so the widths can be read without running a frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
  // A takes its preferred 100 and leaves 200. A sets no flexible width but still counts for one
  // share against B's two, so A gets about 166.67 and B about 133.33, together the full 300.
  EXPECT_NEAR(a->rect().width, 100 + 200.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(b->rect().width, 400.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(a->rect().height, 50, 1e-3f);
}

}  // namespace engine::testing

namespace engine::testing {

TEST_F(UiWidgetsTest, OverlayCanvasCoversTheScreenUnderAMovedParent) {
  GameObject* appRoot = GameObject::Create("AppRoot");
  appRoot->transform()->set_position({50, -20, 3});
  appRoot->transform()->set_localScale({2, 2, 2});
  // Passing false keeps the canvas's local values, so the parent's offset and doubled scale would
  // show in the corners if the refresh did not cancel them out.
  canvas->transform()->SetParent(appRoot->transform(), false);
  canvas->Refresh();
  auto corners = dynamic_cast<RectTransform*>(canvas->transform())->GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole rectangle.
  EXPECT_NEAR(corners[0].x, 0, 1e-3f);
  EXPECT_NEAR(corners[0].y, 0, 1e-3f);
  EXPECT_NEAR(corners[2].x, 800, 1e-3f);
  EXPECT_NEAR(corners[2].y, 600, 1e-3f);
  appRoot->transform()->set_position({0, 0, 0});
  rt.Tick();
  EXPECT_NEAR(canvas->transform()->position().x, 400, 1e-3f) << "laid out again when the parent moves";
}

}  // namespace engine::testing

namespace engine::testing {

namespace {
/// Area covered by the fill pieces (NaN points separate convex pieces), in normalised units.
float FillArea(const std::vector<Vector2>& uv) {
  float area = 0.0f;
  size_t start = 0;
  // Runs one step past the last point so that the final piece, which has no NaN after it, is
  // closed too. The size test comes first and keeps that extra step from reading out of range.
  for (size_t i = 0; i <= uv.size(); ++i) {
    if (i == uv.size() || std::isnan(uv[i].x)) {
      for (size_t k = start; k + 1 < i; ++k) {
        const Vector2& a = uv[k];
        const Vector2& b = (k + 1 < i) ? uv[k + 1] : uv[start];
        area += a.x * b.y - b.x * a.y;
      }
      // Adds the edge from the last point back to the first, which the loop above leaves out.
      // Pieces of fewer than two points have no such edge.
      if (i > start + 1) area += uv[i - 1].x * uv[start].y - uv[start].x * uv[i - 1].y;
      start = i + 1;
    }
  }
  // The cross products add up to twice the signed area: a full unit square sums to 2 and gives 1.
  // The sign is dropped after summing, so the pieces must all wind the same way or they would
  // cancel out.
  return std::fabs(area) * 0.5f;
}
}  // namespace

TEST_F(UiWidgetsTest, FilledImagesShowTheirFillAmount) {
  Image* img = MakeImage("Bar", canvas->transform(), {400, 300}, {200, 20});
  img->type = Image::Type::Filled;
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
  };
  std::vector<Case> cases = {
      {Image::FillMethod::Horizontal, 0, 0.125f}, {Image::FillMethod::Horizontal, 1, 0.5f},
      {Image::FillMethod::Vertical, 0, 0.75f},    {Image::FillMethod::Radial360, 2, 0.25f},
      {Image::FillMethod::Radial360, 0, 0.9f},    {Image::FillMethod::Radial90, 0, 0.5f},
      {Image::FillMethod::Radial180, 1, 1.0f},
  };
  std::vector<Vector2> pos, uv;
  for (auto& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->set_fillAmount(c.amount);
    img->FilledPolygon(pos, uv);
    // In normalised units the whole image has area 1, so the area normally equals the amount
    // whatever the pixel size. For the radial 0.9 case, 36 degrees are missing, a triangle of
    // about 0.091, so about 0.909 is expected.
    float expected = c.amount;
    if (c.method == Image::FillMethod::Radial90 || c.method == Image::FillMethod::Radial360) {
      // A sweep over a square covers angle-proportional area only at the eighth marks: the
      // missing 36 degrees next to the bottom edge's middle are a triangle of 0.5 * 0.5 * tan 36.
      if (c.amount == 0.9f) expected = 1.0f - 0.5f * 0.5f * 0.5f * std::tan(36.0f * 3.14159265f / 180.0f);
    }
    if (c.method == Image::FillMethod::Radial90 && c.amount == 0.5f) expected = 0.5f;
    EXPECT_NEAR(FillArea(uv), expected, 0.02f) << static_cast<int>(c.method) << " " << c.amount;
  }
  img->set_fillAmount(0.0f);
  img->FilledPolygon(pos, uv);
  // The vectors still held the previous polygon, so this also shows that the call clears its
  // outputs when there is nothing to fill.
  EXPECT_TRUE(uv.empty());
  // Horizontal from the left: the shown part is the left eighth, in local rectangle units.
  img->fillMethod = Image::FillMethod::Horizontal;
  img->fillOrigin = 0;
  img->set_fillAmount(0.125f);
  img->FilledPolygon(pos, uv);
  float maxX = -1e9f;
  // The running maximum has to be the first argument: std::max returns the first one when a
  // comparison with NaN is false, so a NaN separator is passed over.
  for (auto& p : pos) maxX = std::max(maxX, p.x);
  // The 200 wide rectangle runs from -100 to 100 around its centre; an eighth is 25, so the fill
  // ends at -75.
  EXPECT_NEAR(maxX, -100.0f + 25.0f, 1e-3f);
}

}  // namespace engine::testing
