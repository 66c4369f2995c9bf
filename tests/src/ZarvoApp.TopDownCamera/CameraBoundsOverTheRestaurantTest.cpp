// The shipped camera rig over the shipped restaurant, on screens from a narrow phone held upright
// to a wide screen:
// - wherever its bounds let the rig go, at every zoom a pinch reaches, the whole view looks down
//   on the ground (no corner of the screen shows the empty background beyond the grass);
// - the start view, and the view zoomed fully out from it, show the restaurant's outer walls whole.
#include "ZarvoApp.TopDownCamera/Imp/Default/CameraViewBounds.h"
#include "ZarvoApp.TopDownCamera/Imp/Default/IdleCameraController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using ZarvoApp::TopDownCamera::Imp::Default::CameraViewBounds;
using ZarvoApp::TopDownCamera::Imp::Default::IdleCameraController;

// Phones held upright (9:16, 9:19.5, 9:20), a tablet (3:4) and wide screens (16:9, 4:3).
const std::pair<int, int> kScreens[] = {{720, 1280}, {390, 844}, {360, 800}, {768, 1024}, {1280, 720}, {1024, 768}};

TEST(CameraBoundsOverTheRestaurantTest, TheGroundFillsTheViewEverywhereTheRigMayGo) {
  spine_test::RegisterTypes();
  engine::Runtime rt;
  rt.CreateScene("Bounds");
  engine::GameObject* rig = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Camera/CameraRig"));
  engine::GameObject* restaurant = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Restaurant/Restaurant"));
  ASSERT_TRUE(rig && restaurant);
  auto* bounds = rig->GetComponent<CameraViewBounds>();
  auto* controller = rig->GetComponent<IdleCameraController>();
  auto* camera = rig->GetComponentInChildren<engine::Camera>();
  engine::GameObject* grass = engine::GameObject::Find("Grass");
  engine::GameObject* farGrass = engine::GameObject::Find("FarGrass");
  ASSERT_TRUE(bounds && controller && camera && grass && farGrass);
  // The grass and the far grass behind it, as one rectangle.
  const engine::Vector3 near = grass->transform()->position(), ns = grass->transform()->localScale();
  const engine::Vector3 far = farGrass->transform()->position(), fs = farGrass->transform()->localScale();
  ASSERT_NEAR(near.z + ns.z / 2, far.z - fs.z / 2, 1e-3f) << "the far grass does not carry on from the grass";
  ASSERT_GE(fs.x, ns.x);
  const engine::Vector3 gs(ns.x, 0.0f, ns.z + fs.z), g(near.x, 0.0f, near.z - ns.z / 2 + gs.z / 2);
  const engine::Bounds box = bounds->bounds();

  for (auto [w, h] : kScreens) {
    engine::Screen::SetSize(w, h);
    for (float zoom : {controller->_zoomOutMinMax.x, controller->ZoomOutLimit()}) {
      camera->fieldOfView = zoom;
      for (float x : {box.min().x, box.max().x})
        for (float z : {box.min().z, box.max().z}) {
          rig->transform()->set_position({x, 0.0f, z});
          for (auto [sx, sy] : {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " zoom " << zoom << " rig (" << x << ", " << z
                                            << ") corner (" << sx << ", " << sy << ")");
            engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(float(sx), float(sy)));
            ASSERT_LT(ray.direction.y, 0.0f) << "the corner looks at the sky";
            const float t = -ray.origin.y / ray.direction.y;
            const engine::Vector3 p = ray.origin + ray.direction * t;
            EXPECT_GE(p.x, g.x - gs.x / 2);
            EXPECT_LE(p.x, g.x + gs.x / 2);
            EXPECT_GE(p.z, g.z - gs.z / 2);
            EXPECT_LE(p.z, g.z + gs.z / 2);
          }
        }
    }
  }
  engine::Screen::SetSize(1280, 720);
}

TEST(CameraBoundsOverTheRestaurantTest, TheStartViewAndTheFullZoomOutShowTheWholeRestaurantOnEveryScreen) {
  spine_test::RegisterTypes();
  engine::Runtime rt;
  rt.CreateScene("StartView");
  engine::GameObject* restaurant = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Restaurant/Restaurant"));
  engine::GameObject* walls = engine::GameObject::Find("Walls");
  ASSERT_TRUE(restaurant && walls);
  // Every corner of the walls' boxes (their tops included).
  std::vector<engine::Vector3> corners;
  for (engine::Transform* wall : walls->transform()->children()) {
    const engine::Vector3 c = wall->position(), half = wall->localScale() * 0.5f;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) corners.push_back(c + engine::Vector3(sx * half.x, sy * half.y, sz * half.z));
  }
  ASSERT_GE(corners.size(), 48u);

  for (auto [w, h] : kScreens) {
    engine::Screen::SetSize(w, h);
    // The rig wakes on this screen, as the game's does.
    engine::GameObject* rig = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Camera/CameraRig"));
    ASSERT_TRUE(rig);
    auto* controller = rig->GetComponent<IdleCameraController>();
    auto* camera = rig->GetComponentInChildren<engine::Camera>();
    ASSERT_TRUE(controller && camera);
    const engine::Vector3 start = controller->targetPosition();
    const float startZoom = controller->targetZoom();
    controller->PanZoom(-1000.0f);  // pinched fully out about the screen's middle: the rig stays
    EXPECT_GE(controller->targetZoom() + 1e-3f, startZoom) << w << "x" << h << ": the start view is out of a pinch's reach";
    rig->transform()->set_position(start);
    for (auto [what, zoom] : {std::pair{"start view", startZoom}, std::pair{"zoomed out", controller->targetZoom()}}) {
      camera->fieldOfView = zoom;
      for (const engine::Vector3& c : corners) {
        const engine::Vector3 v = camera->WorldToViewportPoint(c);
        EXPECT_TRUE(v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f)
            << w << "x" << h << " " << what << " (field of view " << zoom << "): wall corner (" << c.x << ", " << c.y << ", "
            << c.z << ") shows at (" << v.x << ", " << v.y << ")";
      }
    }
    engine::Object::Destroy(rig);
    rt.Tick();
  }
  engine::Screen::SetSize(1280, 720);
}

}  // namespace
