// The UI overlay drawn off-screen: images, fill amounts, text, draw order, canvas groups.
// Skipped when no GL context can be made.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/gl/GlContext.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/UiDraw.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The render target, the Screen size and the frame all use these numbers, so one canvas unit is
// one pixel. The sample points in the tests are written for this size.
constexpr int W = 80, H = 60;

// Make hangs an element on a canvas, Render draws one frame off-screen and reads it back, and At
// samples a pixel of the result. Changes to the scene show up only in the next Render, so the
// tests call it again after each change.
class UiDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    _ctx = gl::GlContext::CreateOffscreen(&error);
    // The skip returns from SetUp with the other pointers still null. TearDown runs all the same,
    // and reset on an empty unique_ptr does nothing.
    if (!_ctx) GTEST_SKIP() << "no OpenGL context: " << error;
    RegisterEngineTypes();
    _renderer = std::make_unique<gl::GlRenderer>();
    ASSERT_TRUE(_renderer->Init(&error)) << error;
    // The lambda reaches _ui through the fixture, so the renderer must not draw after the fixture
    // is gone; TearDown drops the renderer first.
    _renderer->overlayPass = [this](gl::GlRenderer& r, int w, int h) { _ui.Draw(r, w, h); };
    Screen::SetSize(W, H);
    _rt = std::make_unique<Runtime>();
    _rt->CreateScene("Ui");
    GameObject* camGo = GameObject::Create("Camera");
    camGo->set_tag("MainCamera");
    // A black clear lets the tests read Color::black() as "nothing was drawn here".
    camGo->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0);
    _canvas = RectTransform::Create("Canvas")->gameObject()->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The scene goes first, then the renderer, and the context last, because GL objects can only
    // be deleted while their context still exists.
    _rt.reset();
    _renderer.reset();
    _ctx.reset();
  }
  template <class T>
  T* Make(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
    // With both anchors on the parent's bottom left corner, sizeDelta is the plain size and the
    // position counts from that corner. Centre {20, 30} with size {40, 60} covers x 0 to 40 and y
    // 0 to 60. Without a parent the element goes on the fixture's canvas.
    RectTransform* r = RectTransform::Create(name, parent ? parent : _canvas->transform());
    r->set_anchorMin({0, 0});
    r->set_anchorMax({0, 0});
    r->set_sizeDelta(size);
    r->set_anchoredPosition(center);
    return r->gameObject()->template AddComponent<T>();
  }
  std::vector<uint8_t> Render() {
    gl::GlRenderTarget target(W, H, 0);
    _renderer->RenderFrame(W, H, target.fbo());
    return target.ReadRgbaTopDown();
  }
  /// Pixel at (x, y) with y from the bottom, like screen positions.
  static Color At(const std::vector<uint8_t>& px, int x, int y) {
    // Rows are stored from the top, so y is flipped: (5, 5) is row 54, pixel 54 * 80 + 5 = 4325,
    // byte 17300. There is no range check; x must be in 0..79 and y in 0..59.
    const uint8_t* p = &px[(static_cast<size_t>(H - 1 - y) * W + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }

  std::unique_ptr<gl::GlContext> _ctx;
  std::unique_ptr<gl::GlRenderer> _renderer;
  std::unique_ptr<Runtime> _rt;
  UiDraw _ui;
  Canvas* _canvas = nullptr;
};

TEST_F(UiDrawTest, ImagesDrawInScreenPixelsAndLaterSiblingsOnTop) {
  auto* back = Make<Image>("Back", {20, 30}, {40, 60});
  back->set_color(Color::red());
  // Front covers 20 to 40 on both axes and lies wholly inside Back, so (30, 30) is in both images
  // and (5, 5) in Back alone.
  auto* front = Make<Image>("Front", {30, 30}, {20, 20});
  front->set_color(Color::blue());
  auto px = Render();
  EXPECT_EQ(At(px, 5, 5), Color::red());
  EXPECT_EQ(At(px, 30, 30), Color::blue()) << "the later sibling draws over the earlier one";
  EXPECT_EQ(At(px, 60, 30), Color::black()) << "outside every image the camera's clear shows";
}

TEST_F(UiDrawTest, HorizontalAndRadialFillsShowOnlyTheirShare) {
  auto* bar = Make<Image>("Bar", {40, 50}, {80, 10});
  bar->set_color(Color::green());
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  // A quarter of the 80 pixel bar ends at x = 20, between the samples at 10 and 30.
  bar->set_fillAmount(0.25f);
  auto* pie = Make<Image>("Pie", {40, 20}, {30, 30});
  pie->set_color(Color::white());
  pie->type = Image::Type::Filled;
  pie->fillMethod = Image::FillMethod::Radial360;
  pie->set_fillAmount(0.5f);
  auto px = Render();
  EXPECT_EQ(At(px, 10, 50), Color::green());
  EXPECT_EQ(At(px, 30, 50), Color::black()) << "past a quarter of the bar";
  // Half a clockwise sweep from the bottom covers one side of the circle, not the other.
  Color left = At(px, 32, 20), right = At(px, 48, 20);
  // Comparing the two bools with NE works as an exclusive or: it fails when both sides are white
  // and when neither is, and leaves open which half is drawn.
  EXPECT_NE(left == Color::white(), right == Color::white()) << "exactly one half of the pie is drawn";
}

TEST_F(UiDrawTest, TextDrawsGlyphPixelsInItsColourAndACanvasGroupFadesIt) {
  auto* text = Make<Text>("Label", {40, 30}, {80, 60});
  text->set_text("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88 MMMM");  // wide letters to hit the centre
  text->set_fontSize(40);
  text->alignment = TextAnchor::MiddleCenter;
  text->set_color(Color::yellow());
  auto px = Render();
  // Counts the pixels that are clearly yellow, with high red and green and low blue. Soft glyph
  // edges over black fall below the limits and are left out.
  int lit = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (At(px, x, y).r > 0.8f && At(px, x, y).g > 0.8f && At(px, x, y).b < 0.2f) ++lit;
  EXPECT_GT(lit, 100) << "glyph coverage in the text colour";

  text->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.0f);
  px = Render();
  lit = 0;
  // The limit is lower than in the first count, so that even a faint rest of the text would be
  // noticed against the black clear.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (At(px, x, y).r > 0.2f) ++lit;
  EXPECT_EQ(lit, 0) << "a group with alpha 0 hides its text";
}

TEST_F(UiDrawTest, HigherSortingOrderCanvasDrawsOnTop) {
  // Low fills the whole target, so the centre pixel depends only on which canvas is drawn last.
  auto* low = Make<Image>("Low", {40, 30}, {80, 60});
  low->set_color(Color::red());
  Canvas* top = RectTransform::Create("Top")->gameObject()->AddComponent<Canvas>();
  top->sortingOrder = 5;
  _canvas->sortingOrder = 1;
  auto* high = Make<Image>("High", {40, 30}, {10, 10}, top->transform());
  high->set_color(Color::green());
  auto px = Render();
  EXPECT_EQ(At(px, 40, 30), Color::green());
  // 0 is below the first canvas's 1. Only the number changes between the two frames, so the draw
  // has to take the order anew each time.
  top->sortingOrder = 0;
  px = Render();
  EXPECT_EQ(At(px, 40, 30), Color::red()) << "now the first canvas sorts above";
}

TEST_F(UiDrawTest, NineSliceKeepsBordersAtTheirSizeAndStretchesTheMiddle) {
  // A 3x3 picture: a red ring of one pixel around a green centre, border 1 pixel on each side.
  auto tex = std::make_shared<Texture>(3, 3, Color::red());
  tex->SetPixel(1, 1, Color::green());
  // Point filtering keeps red and green from blending where the centre is stretched; the exact
  // colour comparisons below need that.
  tex->filterMode = FilterMode::Point;
  auto sprite = Sprite::Create(tex);
  sprite->border = Vector4(1, 1, 1, 1);
  sprite->pixelsPerUnit = 10.0f;  // one sprite pixel = 10 canvas units
  // The panel spans x 10 to 70 and y 10 to 50. Borders of 10 leave the middle at x 20 to 60 and y
  // 20 to 40, so x = 14 and y = 47 hit the ring and x = 22 is just past it.
  auto* panel = Make<Image>("Panel", {40, 30}, {60, 40});
  panel->sprite = sprite;
  panel->type = Image::Type::Sliced;
  auto px = Render();
  EXPECT_EQ(At(px, 40, 30), Color::green()) << "the middle stretches the centre pixel";
  EXPECT_EQ(At(px, 14, 30), Color::red()) << "10 units of left border";
  EXPECT_EQ(At(px, 22, 30), Color::green()) << "past the border";
  EXPECT_EQ(At(px, 40, 47), Color::red()) << "top border";
  panel->fillCenter = false;
  px = Render();
  EXPECT_EQ(At(px, 40, 30), Color::black()) << "without the centre the middle is left out";
}

TEST_F(UiDrawTest, WorldCanvasDrawsInTheSceneBehindNearerGeometry) {
  RectTransform* rt = RectTransform::Create("WorldCanvas");
  Canvas* world = rt->gameObject()->AddComponent<Canvas>();
  world->renderMode = Canvas::RenderMode::WorldSpace;
  // In world space the size is in scene units, not pixels: 4 by 4 units, centred on the view axis,
  // where the middle pixel looks.
  rt->set_sizeDelta({4, 4});
  rt->transform()->set_position({0, 0, 10});
  RectTransform* imgRt = RectTransform::Create("Panel", rt);
  imgRt->set_sizeDelta({4, 4});
  imgRt->gameObject()->AddComponent<Image>()->set_color(Color::blue());
  auto px = Render();
  EXPECT_EQ(At(px, 40, 30), Color::blue()) << "a world canvas 10 m in front of the camera";
  // An opaque cube between the camera and the canvas hides it.
  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->set_position({0, 0, 5});
  cube->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
  auto* mr = cube->AddComponent<MeshRenderer>();
  // Unlit keeps the cube at exactly its material colour; the scene has no light that could shade
  // it.
  mr->material()->shader = ShaderKind::Unlit;
  mr->material()->color = Color::red();
  px = Render();
  EXPECT_EQ(At(px, 40, 30), Color::red());
}

}  // namespace
}  // namespace engine
