// Scene loading by name: replacing the current scene at the end of the frame, keeping the kept
// objects and their routines.
#include "engine/core/TestProbe.h"

#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::CallsOf;
using coretest::Probe;

namespace {

// The counter rises only after a resume, so starting the routine adds nothing and the count equals
// the number of times a frame resumed it. The pointed-to int has to outlive those frames.
Routine CountFrames(int* n) {
  while (true) {
    co_await NextFrame{};
    ++*n;
  }
}

// Members are built in declaration order and destroyed in reverse, so the temporary resources
// folder is in place before the runtime starts and is removed after it ends.
class SceneLoading : public ::testing::Test {
 protected:
  // The call record is one static list for the whole process, so entries from an earlier test
  // would show up here unless cleared.
  void SetUp() override {
    coretest::RegisterTestTypes();
    coretest::Calls().clear();
  }
  // Null stands both for an object that isn't found and for one without a Probe, so callers assert
  // the result before following it.
  Probe* ProbeOn(const char* objectName) {
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<Probe>() : nullptr;
  }
  coretest::FixtureResources resources;  // before the runtime: it reads the scene list
  Runtime rt;
};

TEST_F(SceneLoading, LoadsObjectsReferencesAndPlacedTemplates) {
  ASSERT_TRUE(rt.LoadSceneNow("First"));
  Scene* scene = SceneManager::GetActiveScene();
  EXPECT_EQ(scene->name(), "First");
  EXPECT_EQ(scene->buildIndex(), 0);
  ASSERT_EQ(scene->rootObjects().size(), 3u);

  Probe* keeper = ProbeOn("Keeper");
  Probe* local = ProbeOn("Local");
  ASSERT_TRUE(keeper && local);
  // The two fields take different kinds of reference: target holds the GameObject and other holds
  // the Probe on it. Both have to lead to the same loaded object.
  EXPECT_EQ(local->target.get(), keeper->gameObject());
  EXPECT_EQ(local->other.get(), keeper);
  EXPECT_FLOAT_EQ(local->speed, 4.5f);
  EXPECT_EQ(local->gameObject()->layer(), 8);
  Transform* lt = local->transform();
  EXPECT_FLOAT_EQ(lt->position().z, 3.0f);
  EXPECT_NEAR(lt->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(lt->localScale().x, 2.0f);

  // The placed template is a copy with its own inner references and the file's overrides.
  GameObject* crate = GameObject::Find("Crate A");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->tag(), "Crate");
  EXPECT_FLOAT_EQ(crate->transform()->position().x, 5.0f);
  Probe* crateProbe = crate->GetComponent<Probe>();
  ASSERT_TRUE(crateProbe);
  // This probe refers to itself. A copy that kept the template's references would point at the
  // template's probe instead.
  EXPECT_EQ(crateProbe->other.get(), crateProbe);
  ASSERT_TRUE(crateProbe->target);
  EXPECT_EQ(crateProbe->target->transform()->parent(), crate->transform());
  EXPECT_EQ(crateProbe->target->GetComponent<coretest::Marker>()->value, 7);
  EXPECT_EQ(CallsOf("Crate"), "Awake OnEnable") << "the template in the asset scene itself never wakes";
  EXPECT_EQ(CallsOf("Keeper"), "Awake OnEnable");
}

TEST_F(SceneLoading, SwitchAtEndOfFrameKeepsKeptObjectAndItsRoutine) {
  ASSERT_TRUE(rt.LoadSceneNow("First"));
  Probe* keeper = ProbeOn("Keeper");
  // A Ref rather than a raw pointer, because it has to be asked after the object is gone: it then
  // tests false, where a raw pointer would dangle.
  Ref<Probe> local = ProbeOn("Local");
  // Passing the component moves its whole GameObject into the runtime's separate scene, which the
  // switch leaves alone.
  Object::DontDestroyOnLoad(keeper);
  EXPECT_EQ(keeper->gameObject()->scene(), &rt.dontDestroyScene());
  int frames = 0;
  RoutineHandle routine = keeper->StartRoutine(CountFrames(&frames));
  std::vector<std::string> loaded;
  // Added after "First" has loaded, so the list is expected to hold the later load alone.
  SceneManager::AddSceneLoadedListener([&loaded](Scene& s) { loaded.push_back(s.name()); });
  rt.RunFrames(3);
  EXPECT_EQ(frames, 3);
  // Drops the calls of the first three frames, so the strings below describe the switching frame
  // alone.
  coretest::Calls().clear();

  SceneManager::LoadScene("Second");
  EXPECT_TRUE(local) << "the load waits for the end of the frame";
  // The old scene still gets its full frame before the switch. That is why "Local" shows Update
  // and LateUpdate ahead of OnDisable and OnDestroy, while "Arrival" has only woken and waits for
  // the next frame to get Start.
  rt.Tick();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
  EXPECT_FALSE(local);
  EXPECT_EQ(CallsOf("Local"), "Update LateUpdate OnDisable OnDestroy");
  EXPECT_EQ(CallsOf("Keeper"), "Update LateUpdate") << "kept: no disable, no destroy";
  EXPECT_EQ(CallsOf("Arrival"), "Awake OnEnable");
  EXPECT_EQ(GameObject::Find("Crate A"), nullptr);
  EXPECT_EQ(ProbeOn("Keeper"), keeper);

  // The new scene's template reference points at the loaded template.
  Probe* arrival = ProbeOn("Arrival");
  ASSERT_TRUE(arrival);
  EXPECT_EQ(arrival->target.get(), Resources::Load<GameObject>("Templates/Crate"));

  rt.RunFrames(2);
  EXPECT_TRUE(routine.running());
  // Three frames before the switch, one in the Tick that switched and two after it: 3 + 1 + 2 = 6.
  // A routine that was dropped or skipped a frame during the switch would give less.
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(CallsOf("Arrival"), "Awake OnEnable Start Update LateUpdate Update LateUpdate");
}

TEST_F(SceneLoading, UnknownMissingAndMalformedScenes) {
  ASSERT_TRUE(rt.LoadSceneNow("First"));
  ScopedLogCapture log;
  SceneManager::LoadScene("Nowhere");
  rt.Tick();
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Scene 'Nowhere' couldn't be loaded because it has not been added to the scene list."));
  // A name outside the scene list is refused before anything is unloaded, so the current scene and
  // its objects stay.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  EXPECT_TRUE(GameObject::Find("Keeper"));

  EXPECT_FALSE(rt.LoadSceneNow("Malformed"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "SceneLoader: couldn't parse 'Scenes/Malformed.json': line 1, column 29: "
                                             "syntax error while parsing object key - unexpected '}'; expected string literal"))
      << log->Dump();
  EXPECT_FALSE(rt.LoadSceneNow("Missing"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "SceneLoader: scene file 'Scenes/Missing.json' not found"));
  rt.RunFrames(2);  // an empty scene runs on
}

TEST_F(SceneLoading, DestroyingManyObjectsAtOnce) {
  // Unloading frees every object in one pass; this stays quick with thousands of objects.
  for (int i = 0; i < 5000; ++i) {
    GameObject* go = GameObject::Create("N");
    // The child is created at the root and then moved under its parent, so the scene holds 10,000
    // objects but only the 5,000 named "N" remain roots.
    GameObject::Create("C")->transform()->SetParent(go->transform());
  }
  GameObject* kept = GameObject::Create("Kept");
  Object::DontDestroyOnLoad(kept);
  // Destroy takes effect when the frame ends, so the loop does not free the objects it is walking
  // over.
  for (auto* go : rt.activeScene().rootObjects())
    if (go->name() == "N" && go->GetInstanceID() % 2 == 0) Object::Destroy(go);
  // Carries out the requested destroys first, so the load that follows unloads a scene that has
  // already been through a destroy pass.
  rt.Tick();
  ASSERT_TRUE(rt.LoadSceneNow("Second"));
  // The one object belongs to "Second" itself. The kept object is counted in the other scene, on
  // the next line.
  EXPECT_EQ(rt.activeScene().allObjects().size(), 1u);
  EXPECT_EQ(rt.dontDestroyScene().allObjects().size(), 1u);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
}

TEST(SceneList, ARuntimeWithoutProjectSettingsStartsFromTheDefaults) {
  {
    // Both locals end with this block, so the first runtime is gone before the second one starts.
    coretest::FixtureResources resources;
    Runtime rt;
    // Shows that the first runtime did read a scene list; without this the check for an empty list
    // below would prove nothing.
    EXPECT_FALSE(ProjectSettings::scenes().empty());
  }
  Runtime::Options options;
  options.loadProjectSettings = false;
  // The settings are reached through static functions, so values from the first runtime would
  // still be visible unless starting a new one resets them. "Crate" comes from the fixture's
  // settings, "Player" and "UI" from the defaults.
  Runtime rt(std::move(options));
  EXPECT_TRUE(ProjectSettings::scenes().empty()) << "nothing left over from the previous runtime";
  EXPECT_FALSE(ProjectSettings::HasTag("Crate"));
  EXPECT_TRUE(ProjectSettings::HasTag("Player"));
  EXPECT_EQ(ProjectSettings::NameToLayer("UI"), 5);
}

}  // namespace
