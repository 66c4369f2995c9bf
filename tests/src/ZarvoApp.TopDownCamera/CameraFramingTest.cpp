// Framing: the ground geometry checked against the engine's own camera, the focus framed in the
// part of the screen a window leaves free and the zoom eased back once it closes, zooming about
// the fingers' midpoint, the zoom-out limit of the grounds and the start view.
#include "src/ZarvoApp.TopDownCamera/CameraRigFixture.h"

#include "ZarvoApp.TopDownCamera/Api/CameraViewBlocker.h"
#include "ZarvoApp.TopDownCamera/Imp/Default/GroundFraming.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace camera_test;
using ZarvoApp::TopDownCamera::Api::CameraViewBlocker;

struct CameraFramingTest : RigFixture {
  /// Where the camera shows a ground point now, in viewport units.
  Vector2 ViewportOf(const Vector3& ground) const {
    Vector3 v = camera->WorldToViewportPoint(ground);
    return Vector2(v.x, v.y);
  }
  /// The ground point under a viewport point, through the engine's camera.
  Vector3 EngineGroundUnder(Vector2 viewport) const {
    engine::Ray ray = camera->ScreenPointToRay(Vector2(viewport.x * 1280.0f, viewport.y * 720.0f));
    float t = -ray.origin.y / ray.direction.y;
    Vector3 p = ray.origin + ray.direction * t;
    p.y = 0.0f;
    return p;
  }
  void Settle() { rt.RunSeconds(3.0); }
  /// A screen-space panel covering the given part of the screen (viewport units).
  CameraViewBlocker* AddWindow(Vector2 min, Vector2 max) {
    auto* canvasRect = engine::RectTransform::Create("Canvas");
    canvasRect->gameObject()->AddComponent<engine::Canvas>();
    auto* panel = engine::RectTransform::Create("Window", canvasRect);
    panel->set_anchorMin(min);
    panel->set_anchorMax(max);
    panel->set_sizeDelta(Vector2(0, 0));
    panel->set_anchoredPosition(Vector2(0, 0));
    window = panel->gameObject();
    return window->AddComponent<CameraViewBlocker>();
  }
  engine::GameObject* window = nullptr;
};

TEST_F(CameraFramingTest, TheGroundGeometryAgreesWithTheEngineCamera) {
  BuildRig();
  rig->transform()->set_position({4, 0, -3});
  for (float fov : {20.0f, 30.0f, 45.0f}) {
    camera->fieldOfView = fov;
    const CameraPose pose = controller->Pose();
    for (Vector2 vp : {Vector2(0.5f, 0.5f), Vector2(0.25f, 0.5f), Vector2(0.5f, 0.8f), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)}) {
      SCOPED_TRACE(testing::Message() << "fov " << fov << " viewport (" << vp.x << ", " << vp.y << ")");
      const Vector3 ours = GroundUnder(pose, fov, vp) + rig->transform()->position();
      const Vector3 engines = EngineGroundUnder(vp);
      EXPECT_NEAR(ours.x, engines.x, 0.02f);
      EXPECT_NEAR(ours.z, engines.z, 0.02f);
      // and the rig placed to show a point there shows it there
      const Vector3 target(7, 0, 9);
      const Vector3 at = RigShowing(pose, fov, vp, target);
      EXPECT_NEAR(Vector3(at + GroundUnder(pose, fov, vp) - target).magnitude(), 0.0f, 1e-3f);
    }
    // The least view that shows a rectangle whole: its corners on the screen, one of them on the edge.
    const Vector2 lo(-6, -2), hi(8, 10);
    const float need = FovShowing(pose, rig->transform()->position(), lo, hi);
    camera->fieldOfView = need;
    float edge = 0.0f;
    for (Vector3 c : {Vector3(lo.x, 0, lo.y), Vector3(hi.x, 0, lo.y), Vector3(lo.x, 0, hi.y), Vector3(hi.x, 0, hi.y)}) {
      Vector2 v = ViewportOf(c);
      EXPECT_GE(v.x, -1e-3f);
      EXPECT_LE(v.x, 1.0f + 1e-3f);
      EXPECT_GE(v.y, -1e-3f);
      EXPECT_LE(v.y, 1.0f + 1e-3f);
      edge = std::max({edge, std::fabs(v.x - 0.5f), std::fabs(v.y - 0.5f)});
    }
    EXPECT_NEAR(edge, 0.5f, 1e-3f) << "the view is no wider than it needs";
  }
}

TEST_F(CameraFramingTest, TheFreePartOfTheScreenIsTheLargestStripAWindowLeaves) {
  struct Case {
    const char* name;
    engine::Rect blocked;
    Vector2 screen, centre;
  };
  for (const Case& c : {Case{"portrait, window at the bottom", {10, 10, 700, 440}, {720, 1280}, {0.5f, (450 + 1280) * 0.5f / 1280}},
                        Case{"landscape, window on the right", {580, 15, 695, 440}, {1280, 720}, {290.0f / 1280, 0.5f}},
                        Case{"no window", {}, {1280, 720}, {0.5f, 0.5f}},
                        Case{"the whole screen", {0, 0, 1280, 720}, {1280, 720}, {0.5f, 0.5f}}}) {
    SCOPED_TRACE(c.name);
    Vector2 got = FreeViewportCentre(c.blocked, c.screen);
    EXPECT_NEAR(got.x, c.centre.x, 1e-4f);
    EXPECT_NEAR(got.y, c.centre.y, 1e-4f);
  }
}

// The upgrade window on the right half: a focused point shows in the middle of the left half, and
// once the window closes the zoom goes back to where it was before the window opened.
TEST_F(CameraFramingTest, AFocusIsFramedBesideTheWindowAndClosingEasesTheZoomBack) {
  BuildRig();
  controller->ZoomTo(35.0f, {});
  Settle();
  const Vector3 point(6, 0, 4);
  controller->FocusAt(point, {});
  Settle();
  const Vector3 shown = point + GroundUnder(controller->Pose(), camera->fieldOfView, Vector2(0.5f, 0.5f));
  Vector2 v = ViewportOf(shown);
  EXPECT_NEAR(v.x, 0.5f, 0.01f) << "without a window the focus is in the middle";
  EXPECT_NEAR(v.y, 0.5f, 0.01f);

  AddWindow({0.5f, 0.0f}, {1.0f, 1.0f});
  rt.RunFrames(1);
  controller->FocusAt(point, {});
  controller->ZoomTo(20.0f, {});
  Settle();
  const Vector3 shownZoomed = point + GroundUnder(controller->Pose(), 20.0f, Vector2(0.5f, 0.5f));
  v = ViewportOf(shownZoomed);
  EXPECT_NEAR(v.x, 0.25f, 0.01f) << "beside the window";
  EXPECT_NEAR(v.y, 0.5f, 0.01f);
  EXPECT_NEAR(camera->fieldOfView, 20.0f, 0.01f);

  window->SetActive(false);
  EXPECT_FLOAT_EQ(controller->targetZoom(), 35.0f) << "the zoom from before the window";
  Settle();
  EXPECT_NEAR(camera->fieldOfView, 35.0f, 0.01f);
  v = ViewportOf(shown);
  EXPECT_NEAR(v.x, 0.5f, 0.01f) << "and the rig back where it was";
  EXPECT_NEAR(v.y, 0.5f, 0.01f);
}

// The player's view comes back whole after the window, also when the window's focus comes in the
// same frame just before the window shows (the rig and the zoom had already been aimed at it).
TEST_F(CameraFramingTest, ClosingTheWindowBringsBackThePlayersViewWhicheverCameFirst) {
  for (const bool focusFirst : {true, false}) {
    SCOPED_TRACE(focusFirst ? "focus, then the window" : "the window, then the focus");
    BuildRig();
    controller->PanZoom(-0.5f);  // the player's own zoom
    Settle();
    const Vector3 before = rig->transform()->position();
    const float zoomBefore = camera->fieldOfView;
    const Vector3 point(9, 0, 12);
    CameraViewBlocker* blocker = nullptr;
    if (!focusFirst) blocker = AddWindow({0.0f, 0.0f}, {1.0f, 0.4f});
    controller->FocusAt(point, {});
    controller->ZoomTo(18.0f, {});
    if (focusFirst) blocker = AddWindow({0.0f, 0.0f}, {1.0f, 0.4f});
    ASSERT_TRUE(blocker);
    Settle();
    EXPECT_NEAR(camera->fieldOfView, 18.0f, 0.01f);
    EXPECT_GT(Vector3(rig->transform()->position() - before).magnitude(), 3.0f) << "the camera went to the object";

    window->SetActive(false);
    Settle();
    EXPECT_NEAR(camera->fieldOfView, zoomBefore, 0.01f);
    EXPECT_NEAR(Vector3(rig->transform()->position() - before).magnitude(), 0.0f, 0.15f);
    engine::Object::Destroy(rig);
    engine::Object::Destroy(window->transform()->parent()->gameObject());
    rt.RunFrames(1);
  }
}

// Something spread over the ground (plants in a room's corners) is framed whole: its rectangle
// fills the part of the screen the window leaves free, as large as it fits, on either screen shape.
TEST_F(CameraFramingTest, AFramedGroundRectangleFitsTheFreePartOfTheScreenAsLargeAsItCan) {
  struct Case {
    const char* name;
    int width, height;
    Vector2 windowMin, windowMax;  // viewport units
    engine::Rect free;
  };
  for (const Case& c : {Case{"landscape, window on the right", 1280, 720, {0.45f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 0.45f, 1.0f}},
                        Case{"portrait, window at the bottom", 720, 1280, {0.0f, 0.0f}, {1.0f, 0.35f}, {0.0f, 0.35f, 1.0f, 0.65f}},
                        Case{"no window", 1280, 720, {0, 0}, {0, 0}, {0.0f, 0.0f, 1.0f, 1.0f}}}) {
    SCOPED_TRACE(c.name);
    engine::Screen::SetSize(c.width, c.height);
    BuildRig();
    if (c.windowMax.x > c.windowMin.x) AddWindow(c.windowMin, c.windowMax);
    rt.RunFrames(1);
    const Vector3 centre(2, 0, 5);
    const Vector2 size(24, 13);
    controller->FrameGround(centre, size, {});
    Settle();
    float edge = 1.0f;  // the least distance of a corner to the free part's border
    for (Vector2 k : {Vector2(-0.5f, -0.5f), Vector2(0.5f, -0.5f), Vector2(-0.5f, 0.5f), Vector2(0.5f, 0.5f)}) {
      const Vector2 v = ViewportOf(Vector3(centre.x + k.x * size.x, 0.0f, centre.z + k.y * size.y));
      EXPECT_GE(v.x, c.free.xMin() - 0.01f);
      EXPECT_LE(v.x, c.free.xMax() + 0.01f);
      EXPECT_GE(v.y, c.free.yMin() - 0.01f);
      EXPECT_LE(v.y, c.free.yMax() + 0.01f);
      edge = std::min({edge, std::fabs(v.x - c.free.xMin()), std::fabs(v.x - c.free.xMax()), std::fabs(v.y - c.free.yMin()),
                       std::fabs(v.y - c.free.yMax())});
    }
    EXPECT_LT(edge, 0.01f) << "no wider a view than it needs";
    engine::Object::Destroy(rig);
    if (window) engine::Object::Destroy(window->transform()->parent()->gameObject());
    window = nullptr;
    rt.RunFrames(1);
  }
  engine::Screen::SetSize(1280, 720);
}

TEST_F(CameraFramingTest, APinchKeepsTheGroundUnderTheFingersInPlace) {
  BuildRig();
  controller->ZoomTo(35.0f, {});
  Settle();
  for (Vector2 fingers : {Vector2(900, 200), Vector2(300, 600)}) {
    const Vector3 before = EngineGroundUnder(Vector2(fingers.x / 1280.0f, fingers.y / 720.0f));
    controller->PanZoomAt(1.0f, fingers);  // spread: in by 10
    Settle();
    const Vector3 after = EngineGroundUnder(Vector2(fingers.x / 1280.0f, fingers.y / 720.0f));
    // within the distance at which the rig's spring comes to rest (0.1 m)
    EXPECT_LT(Vector3(after - before).magnitude(), 0.11f) << "fingers at " << fingers.x << ", " << fingers.y;
    controller->PanZoomAt(-1.0f, fingers);
    Settle();
  }
}

// Zoomed out as far as a pinch goes, the grounds still fill the view along one axis; the start
// view shows its rectangle whole.
TEST_F(CameraFramingTest, TheZoomOutLimitKeepsTheGroundsInViewAndTheStartViewShowsItsGround) {
  BuildRig(false, [&] {
    controller->_groundsMin = {-20, -10};
    controller->_groundsMax = {20, 14};
    controller->_startViewMin = {-8, -6};
    controller->_startViewMax = {8, 8};
  });
  Settle();
  for (Vector3 c : {Vector3(-8, 0, -6), Vector3(8, 0, -6), Vector3(-8, 0, 8), Vector3(8, 0, 8)}) {
    Vector2 v = ViewportOf(c);
    EXPECT_TRUE(v.x >= -1e-3f && v.x <= 1.001f && v.y >= -1e-3f && v.y <= 1.001f) << "start view corner " << c.x << ", " << c.z;
  }
  const float limit = controller->ZoomOutLimit();
  EXPECT_LT(limit, controller->_zoomOutMinMax.y);
  EXPECT_GE(limit + 1e-3f, camera->fieldOfView) << "the start view is within reach";
  controller->PanZoom(-100.0f);
  EXPECT_FLOAT_EQ(controller->targetZoom(), limit);
  // Centred on the grounds at the limit, the view lies within them across or along; a little
  // further out it does neither.
  const Vector3 centre(0, 0, 2);
  rig->transform()->set_position(RigShowing(controller->Pose(), limit, Vector2(0.5f, 0.5f), centre));
  auto inside = [&](float fov) {
    camera->fieldOfView = fov;
    bool across = true, along = true;
    for (Vector2 vp : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
      const Vector3 g = EngineGroundUnder(vp);
      across = across && g.x >= -20.01f && g.x <= 20.01f;
      along = along && g.z >= -10.01f && g.z <= 14.01f;
    }
    return across || along;
  };
  EXPECT_TRUE(inside(limit)) << "the view reaches beyond the grounds on both axes";
  EXPECT_FALSE(inside(limit + 1.0f)) << "the limit could go further out";
}

}  // namespace
