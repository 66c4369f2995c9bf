// The authored "delivery_van" cutscene, played from its template: the camera is pointed at the
// drive-in, the van drives up to the window and stops there, and when the timeline ends the
// props are hidden again and the completion callback runs once.
#include "Tramwick.Cutscene/Api/CutsceneController.h"
#include "src/Tramwick.Cutscene/CameraSignalsRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

namespace {

using ZarvoApp::Cutscene::CutsceneController;

TEST(DeliveryVanTest, TheVanDrivesUpToTheWindowAndTheSceneIsRestoredAtTheEnd) {
  spine_test::RegisterTypes();
  engine::Runtime rt;
  rt.CreateScene("Game");
  engine::Vector3 focus;
  float zoom = 0;
  auto* root = cutscene_test::MakeGameRootWithCameraSignals([&](engine::Vector3 p) { focus = p; }, [&](float z) { zoom = z; });
  auto* controller = engine::Instantiate(engine::Resources::Load<CutsceneController>("Cutscenes/DeliveryVan"), root->transform());
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->Id(), "delivery_van");
  rt.RunFrames(1);
  engine::GameObject* props = controller->_root.get();
  ASSERT_TRUE(props);
  EXPECT_FALSE(props->activeSelf()) << "hidden until the cutscene plays";
  engine::Transform* van = props->transform()->Find("Van");
  ASSERT_TRUE(van);
  const engine::Vector3 start = van->position();

  int finished = 0;
  controller->Activate([&] { ++finished; }, {});
  EXPECT_TRUE(props->activeSelf());
  EXPECT_FLOAT_EQ(zoom, 15.0f);
  EXPECT_LT(engine::Vector3::Distance(focus, controller->_cameraPosition->position()), 1e-4f);

  rt.RunSeconds(4.0);
  const engine::Vector3 atWindow = van->position();
  EXPECT_GT(engine::Vector3::Distance(atWindow, start), 20.0f) << "the van drove up";
  rt.RunSeconds(1.0);
  EXPECT_LT(engine::Vector3::Distance(van->position(), atWindow), 0.01f) << "and waits at the window";
  EXPECT_TRUE(controller->isPlaying());
  EXPECT_EQ(finished, 0);

  rt.RunSeconds(2.0);
  EXPECT_FALSE(controller->isPlaying());
  EXPECT_FALSE(props->activeSelf());
  EXPECT_EQ(finished, 1);
}

}  // namespace
