// The cutscene controller: which object sets it applies, what it shows and hides, where it
// points the camera and when its completion callback runs.
#include "Tramwick.Cutscene/Api/CutsceneController.h"
#include "src/Tramwick.Cutscene/CameraSignalsRoot.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

namespace inj = engine::inject;
using ZarvoApp::Cutscene::CutsceneController;
using ZarvoApp::Cutscene::ObjectSet;

// Builds a controller with a 1 s timeline and three object sets, and leaves it asleep so that a
// test can still change its fields before calling Wake.
class CutsceneControllerTest : public ::testing::Test {
 protected:
  CutsceneControllerTest() {
    engine::RegisterEngineTypes();
    rt.CreateScene("Game");
    // Both listeners write to one list, so tests can check the order of zoom and focus as well as
    // their values.
    root = cutscene_test::MakeGameRootWithCameraSignals([this](engine::Vector3 p) { camera.push_back("focus " + Text(p)); },
                                                        [this](float z) { camera.push_back("zoom " + engine::Str::ToString(z)); });

    auto timeline = std::make_shared<engine::TimelineAsset>();
    timeline->duration = 1.0;
    // The controller is made inactive so that its fields are set before it wakes up.
    engine::GameObject* go = Child("Cutscene", root->gameObject());
    go->SetActive(false);
    // A position away from the origin, so that the focus falling back to the controller's own
    // place can be told from a zero vector.
    go->transform()->set_position({3, 0, 4});
    director = go->AddComponent<engine::PlayableDirector>();
    // Otherwise waking the object could start the timeline before any activation.
    director->playOnAwake = false;
    director->playableAsset = timeline;
    controller = go->AddComponent<CutsceneController>();
    controller->_id = "van";
    controller->_timelinePlayer = engine::Ref<engine::PlayableDirector>(director);
    props = Child("Props", go);
    controller->_root = engine::Ref<engine::GameObject>(props);
    // Set i shows Shown i and hides Hidden i. These objects hang under the root and not under the
    // props, and each has its own active flag, so hiding the props does not change what the sets
    // report.
    for (int i = 0; i < 3; ++i) {
      ObjectSet set;
      shown[i] = Child("Shown" + std::to_string(i), root->gameObject());
      hidden[i] = Child("Hidden" + std::to_string(i), root->gameObject());
      set._enableOnPlay.emplace_back(shown[i]);
      set._disableOnPlay.emplace_back(hidden[i]);
      controller->_objectSets.push_back(set);
    }
  }
  static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    return go;
  }
  static std::string Text(const engine::Vector3& v) {
    return engine::Str::Format("({0}, {1}, {2})", v.x, v.y, v.z);
  }
  void Wake() { controller->gameObject()->SetActive(true); }
  /// Which sets are applied now, as "0", "02", ...; "-" for none.
  std::string Applied() const {
    // Looks only at the objects that sets show and lists them by index, so the text tells which
    // sets are applied but not in which order.
    std::string s;
    for (int i = 0; i < 3; ++i)
      if (shown[i]->activeSelf()) s += std::to_string(i);
    return s.empty() ? "-" : s;
  }

  engine::Runtime rt;
  inj::ContextView* root = nullptr;
  engine::PlayableDirector* director = nullptr;
  CutsceneController* controller = nullptr;
  engine::GameObject* props = nullptr;
  engine::GameObject* shown[3] = {};
  engine::GameObject* hidden[3] = {};
  std::vector<std::string> camera;
};

// The shown objects are created active, so their being off after the wake-up is the controller's
// doing: discarding a set hides what it shows and keeps what it hides visible.
TEST_F(CutsceneControllerTest, StartsIdleWithEverySetDiscarded) {
  Wake();
  EXPECT_FALSE(props->activeSelf());
  EXPECT_EQ(Applied(), "-");
  for (auto* h : hidden) EXPECT_TRUE(h->activeSelf()) << h->name();
  EXPECT_FALSE(controller->isPlaying());
}

TEST_F(CutsceneControllerTest, ChoosesTheSetsToApply) {
  struct Case {
    const char* name;
    int32_t defaultIndex;
    bool alwaysIncludeDefault;
    std::vector<int32_t> indices;
    std::string applied;
  };
  // In the second case 7 is beyond the three sets and the repeated 2 counts once, which leaves 2,
  // and the default 0 is then added: "02". In the fourth the default is left out because a valid
  // set was requested.
  const Case cases[] = {
      {"no indices, default -1: none", -1, true, {}, "-"},
      {"repeats and out-of-range dropped, default added", 0, true, {2, 2, 7}, "02"},
      {"negative index dropped", -1, true, {-3, 1}, "1"},
      {"default only without requests", 0, false, {2}, "2"},
      {"default when nothing was requested", 0, false, {}, "0"},
  };
  Wake();
  for (const Case& c : cases) {
    controller->_defaultObjectSetIndex = c.defaultIndex;
    controller->_alwaysIncludeDefaultSet = c.alwaysIncludeDefault;
    controller->Activate(c.indices);
    EXPECT_EQ(Applied(), c.applied) << c.name;
    EXPECT_TRUE(props->activeSelf()) << c.name;
    EXPECT_EQ(director->state(), engine::PlayState::Playing) << c.name;
    // One controller serves all cases, so each must be fully undone before the next, or its sets
    // would show up in the following result.
    controller->Deactivate();
    EXPECT_EQ(Applied(), "-") << c.name;
  }
}

TEST_F(CutsceneControllerTest, SetsApplyInOrderSoALaterSetWinsOverAnEarlierOne) {
  // Set 2 hides what set 0 shows: [2, 2, 7] with default 0 applies 2, then 0.
  controller->_objectSets[2]._disableOnPlay.emplace_back(shown[0]);
  controller->_defaultObjectSetIndex = 0;
  Wake();
  controller->Activate({2, 2, 7});
  // Applying set 2 hides this object and set 0 then shows it again. With the default applied
  // first, it would end up hidden.
  EXPECT_TRUE(shown[0]->activeSelf());
  EXPECT_TRUE(shown[2]->activeSelf());
}

TEST_F(CutsceneControllerTest, PointsTheCameraThenRestoresTheSceneWhenTheTimelineEnds) {
  engine::GameObject* point = Child("CameraPoint", root->gameObject());
  // The point exists from the start but is not given to the controller until later, so the first
  // activation has to use the controller's own position.
  point->transform()->set_position({10, 0, -2});
  Wake();
  int finished = 0;
  controller->Activate([&] { ++finished; }, {1});
  EXPECT_EQ(camera, (std::vector<std::string>{"zoom 15", "focus (3, 0, 4)"})) << "without a camera point: its own position";
  EXPECT_TRUE(controller->isPlaying());
  EXPECT_FALSE(hidden[1]->activeSelf());

  rt.RunSeconds(1.2);  // past the end of the 1 s timeline
  EXPECT_FALSE(controller->isPlaying());
  EXPECT_FALSE(props->activeSelf());
  EXPECT_TRUE(hidden[1]->activeSelf());
  EXPECT_EQ(finished, 1);

  // The callback stays until the next activation replaces it; the camera point is used when set.
  controller->_cameraPosition = engine::Ref<engine::Transform>(point->transform());
  // The timeline has already ended and the controller is idle, yet deactivating it runs the stored
  // callback again, which brings the count to 2.
  controller->Deactivate();
  EXPECT_EQ(finished, 2);
  camera.clear();
  // Activating without a callback clears the stored one, so the deactivation that follows leaves
  // the count at 2.
  controller->Activate({});
  controller->Deactivate();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(camera, (std::vector<std::string>{"zoom 15", "focus (10, 0, -2)"}));
}

TEST_F(CutsceneControllerTest, AFailedActivationIsLoggedAndEndsInADeactivation) {
  controller->_timelinePlayer = {};
  Wake();
  // The capture begins after the wake-up, so the error it finds was logged by the activation
  // itself.
  engine::ScopedLogCapture log;
  controller->Activate({0});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ZarvoApp.Cutscene.CutsceneController: no timeline player to play"));
  EXPECT_FALSE(controller->isPlaying());
  EXPECT_FALSE(props->activeSelf());
  // Set 0 was requested, yet nothing may stay applied: a failed activation has to leave the scene
  // as idle as a finished one.
  EXPECT_EQ(Applied(), "-");
}

}  // namespace
