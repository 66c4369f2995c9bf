// The shipped camera rig over the shipped restaurant: wherever its bounds let the rig go, at
// every zoom and on a landscape and a portrait screen, the whole view looks down on the ground
// (no corner of the screen shows the empty background beyond the grass).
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

namespace {

using ZarvoApp::TopDownCamera::Imp::Default::CameraViewBounds;
using ZarvoApp::TopDownCamera::Imp::Default::IdleCameraController;

// Only extremes are tried: 2 screens x 2 zoom ends x 4 corners of the bounds x 4 screen corners,
// so 64 rays. Moving the rig shifts a hit point by the same amount, so rig positions between the
// corners need no rays of their own.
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
  ASSERT_TRUE(bounds && controller && camera && grass);
  // The grass's position serves as its centre and its local scale as its full size. That holds for
  // a unit-sized, unrotated mesh under unscaled parents.
  const engine::Vector3 g = grass->transform()->position(), gs = grass->transform()->localScale();
  // Copied before the loops move the rig, so all four corners are measured from its starting
  // place.
  const engine::Bounds box = bounds->bounds();

  for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    engine::Screen::SetSize(w, h);
    for (float zoom : {controller->_zoomOutMinMax.x, controller->_zoomOutMinMax.y}) {
      camera->fieldOfView = zoom;
      for (float x : {box.min().x, box.max().x})
        for (float z : {box.min().z, box.max().z}) {
          rig->transform()->set_position({x, 0.0f, z});
          for (auto [sx, sy] : {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " zoom " << zoom << " rig (" << x << ", " << z
                                            << ") corner (" << sx << ", " << sy << ")");
            engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(float(sx), float(sy)));
            // Fatal, because a level or rising ray gives no usable ground point: the division
            // below would be by zero or give a negative distance.
            ASSERT_LT(ray.direction.y, 0.0f) << "the corner looks at the sky";
            // Solves origin.y + t * direction.y = 0. From height 30 with direction.y -0.6, t is
            // 50.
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
  // The loop ends on the portrait size, which is set through a static call, so landscape is put
  // back for later tests.
  engine::Screen::SetSize(1280, 720);
}

}  // namespace
