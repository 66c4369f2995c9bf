// Reading scenes and assets: errors name the file, the object and the field, and everything
// else still loads.
#include "engine/core/TestProbe.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::CallsOf;
using coretest::Probe;

namespace {

// Covers four ways a field can be read: a list of numbers, a string, a reference to a game object
// and a reference to another asset of the same type. The last one lets an asset file point back at
// itself, which the Loop test needs.
struct SpeedTable : Asset {
  ENGINE_CLASS_NAME("Tests.Data.SpeedTable")
  std::vector<float> speeds;
  std::string title;
  Ref<GameObject> crate;
  std::shared_ptr<SpeedTable> next;
  // Not registered as a field, so it reflects calls and not file contents: it rises by one per
  // OnAfterLoad and shows that a load runs the hook once.
  int loadedCalls = 0;
  void OnAfterLoad() override { ++loadedCalls; }
};

/// A component whose fields are reached through a getter and a setter.
class Holder : public Component {
 public:
  ENGINE_CLASS_NAME("Tests.Data.Holder")
  const Ref<GameObject>& held() const { return _held; }
  void set_held(const Ref<GameObject>& g) { _held = g; }
  std::shared_ptr<SpeedTable> table;

 private:
  // Private, so SetUp registers no member pointer for it; the Property lambdas there reach it
  // through held() and set_held().
  Ref<GameObject> _held;
};

// resources is declared before rt, so it is built first and destroyed last: the fixture resources
// are in place for the whole life of the runtime.
class Loading : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::RegisterTestTypes();
    TypeRegistry::AssetType<SpeedTable>()
        .Field("speeds", &SpeedTable::speeds)
        .Field("title", &SpeedTable::title)
        .Field("crate", &SpeedTable::crate)
        .Field("next", &SpeedTable::next);
    TypeRegistry::Component<Holder>()
        .Property<Ref<GameObject>>("held", [](const Holder& h) { return h.held(); },
                                   [](Holder& h, const Ref<GameObject>& g) { h.set_held(g); })
        .Field("table", &Holder::table);
    // The call record is shared between tests; without clearing it, CallsOf could also return
    // lifecycle calls left by an earlier test.
    coretest::Calls().clear();
  }
  coretest::FixtureResources resources;
  Runtime rt;
};

// The status gives the reason and the bool conversion says whether the scene can be used. A
// Partial result converts to true, so a caller that tests only the bool does not notice refused
// entries.
TEST_F(Loading, TheResultTellsMissingUnreadableAndPartialScenesApart) {
  using Status = LoadResult::Status;
  struct Case {
    const char* scene;
    Status status;
    bool usable;
  };
  const Case cases[] = {
      {"First", Status::Loaded, true},
      {"BadField", Status::Partial, true},         // entries refused, the rest loaded
      {"Malformed", Status::Unreadable, false},    // in the list, not JSON
      {"Missing", Status::Missing, false},         // in the list, no file
      {"NotInTheList", Status::Missing, false},    // not a scene of the project
  };
  ScopedLogCapture log;
  for (const Case& c : cases) {
    LoadResult result = rt.LoadSceneNow(c.scene);
    EXPECT_EQ(result.status, c.status) << c.scene << ": " << result.message;
    EXPECT_EQ(static_cast<bool>(result), c.usable) << c.scene;
    EXPECT_EQ(result.message.empty(), c.status == Status::Loaded) << c.scene << ": " << result.message;
  }
}

TEST_F(Loading, BadEntriesAreReportedWithFileObjectAndFieldAndTheRestLoads) {
  ScopedLogCapture log;
  ASSERT_TRUE(rt.LoadSceneNow("BadField"));
  const char* expected[] = {
      "Scenes/BadField: object 'Broken': unknown tag 'NoSuchTag'",
      "Scenes/BadField: object 'Broken' component 'Transform' field 'position': expected [x, y, z], got a list",
      "Scenes/BadField: object 'Broken' component 'Probe' field 'speed': expected a number, got a string",
      "Scenes/BadField: object 'Broken': unknown component type 'Tests.NoSuchComponent'",
      "Scenes/BadField: object 'Broken' component 'Marker' field 'value': expected an integer, got a number",
      "Scenes/BadField: object entry is not a JSON object",
      "Scenes/BadField: object 'Broken' component 'Probe' field 'target': no object of the right type has id 99",
      "Scenes/BadField: object 'Good2' component 'Probe' field 'other': no object of the right type has id 77",
  };
  for (const char* line : expected) EXPECT_TRUE(log->Contains(LogLevel::Error, line)) << line << "\n" << log->Dump();
  // Contains finds the expected lines but would let extra ones pass; equal counts, eight here,
  // rule out a second error for a fault already reported.
  EXPECT_EQ(log->lines.size(), std::size(expected)) << log->Dump();

  // The faulty object and the objects around it get the same Awake and OnEnable, so a refused
  // entry does not keep its object from being woken.
  for (const char* label : {"Good1", "Broken", "Inner", "Good2"}) EXPECT_EQ(CallsOf(label), "Awake OnEnable") << label;
  Probe* broken = GameObject::Find("Broken")->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(broken->speed, 1.0f) << "a bad value leaves the default";
  EXPECT_EQ(broken->count, 3) << "the object's other fields still load";
  EXPECT_EQ(GameObject::Find("Broken")->tag(), "Untagged");
  EXPECT_TRUE(GameObject::Find("Broken")->GetComponent<coretest::Marker>());
  EXPECT_FLOAT_EQ(GameObject::Find("Good1")->GetComponent<Probe>()->speed, 2.0f);
}

TEST_F(Loading, InlineSceneWithForwardReferencesAndProperties) {
  // A refers to id 5 before B, which owns that id, has been read, so the reference can be resolved
  // only once the later object exists. B is inactive and its Probe is disabled, which separates
  // the two conditions for Awake and OnEnable below.
  Json scene = Json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Tests.Data.Holder", "held": 5, "table": {"$type": "Tests.Data.SpeedTable", "title": "inline"}}]},
    {"name": "B", "id": 5, "active": false,
     "components": [{"type": "Tests.Core.Probe", "label": "B", "enabled": false}]}
  ]})");
  ScopedLogCapture log;
  ASSERT_TRUE(SceneLoader::LoadJsonInto(rt.activeScene(), scene, "inline"));
  EXPECT_TRUE(log->lines.empty()) << log->Dump();
  GameObject* a = GameObject::Find("A");
  ASSERT_TRUE(a);
  Holder* h = a->GetComponent<Holder>();
  ASSERT_TRUE(h->held()) << "a reference read through a setter is filled in after the file is read";
  EXPECT_EQ(h->held()->name(), "B");
  EXPECT_FALSE(h->held()->activeSelf());
  ASSERT_TRUE(h->table);
  EXPECT_EQ(h->table->title, "inline");
  EXPECT_EQ(CallsOf("B"), "") << "inactive object: not woken";
  // Activating B makes up for the skipped Awake; OnEnable stays out because the Probe's own
  // enabled flag is still false.
  h->held()->SetActive(true);
  EXPECT_EQ(CallsOf("B"), "Awake") << "a disabled component wakes but is not enabled";

  EXPECT_FALSE(SceneLoader::LoadJsonInto(rt.activeScene(), Json::array(), "inline-array"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "inline-array: a scene needs an \"objects\" list"));
}

TEST_F(Loading, AssetsAndTemplatesByPath) {
  auto table = Resources::Load<SpeedTable>("Configs/Speeds");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->speeds, (std::vector<float>{1.5f, 2.0f, 3.0f}));
  EXPECT_EQ(table->title, "Normal");
  EXPECT_EQ(table->name(), "Speeds");
  EXPECT_EQ(table->resourcePath(), "Configs/Speeds");
  EXPECT_EQ(table->loadedCalls, 1);
  EXPECT_EQ(Resources::Load<SpeedTable>("Configs/Speeds"), table) << "cached";

  GameObject* crate = Resources::Load<GameObject>("Templates/Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(table->crate.get(), crate);
  EXPECT_EQ(crate->scene(), &rt.assetScene());
  EXPECT_FALSE(crate->activeInHierarchy());
  EXPECT_EQ(Resources::Load<Probe>("Templates/Crate"), crate->GetComponent<Probe>());
  EXPECT_EQ(CallsOf("Crate"), "") << "templates never run lifecycle calls";

  ScopedLogCapture log;
  auto broken = Resources::Load<SpeedTable>("Configs/Broken");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->title, "Broken");
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Configs/Broken: object 'Broken' field 'speeds': expected a list, got a string"))
      << log->Dump();
  EXPECT_EQ(Resources::Load<SpeedTable>("Configs/Nothing"), nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("../Configs/Speeds"), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Resources: refused path '../Configs/Speeds'"));
  // The two are Speeds and Broken, so an asset with a refused field still counts. The tables under
  // Configs/Cycle are not included: the search stays in the named folder.
  EXPECT_EQ(Resources::LoadAll<SpeedTable>("Configs").size(), 2u);
  EXPECT_EQ(Resources::LoadAll<GameObject>("Templates").size(), 1u);
}

TEST_F(Loading, ANullEntryInAListOfValuesIsLeftOutWithAnError) {
  ScopedLogCapture log;
  auto holes = Resources::Load<SpeedTable>("Configs/Cycle/Holes");
  ASSERT_TRUE(holes);
  // The null sits at index 1, counted from zero. Leaving it out moves 3.0 from index 2 to index 1;
  // reading it as a default would have given three entries with a zero in the middle.
  EXPECT_EQ(holes->speeds, (std::vector<float>{1.5f, 3.0f})) << "not read as a default entry";
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Configs/Cycle/Holes: object 'Holes' field 'speeds': entry 1 is null; it is left out"))
      << log->Dump();
}

TEST_F(Loading, AnAssetReferringBackToItselfLoadsWithThatReferenceEmpty) {
  ScopedLogCapture log;
  auto loop = Resources::Load<SpeedTable>("Configs/Cycle/Loop");
  ASSERT_TRUE(loop) << log->Dump();
  EXPECT_EQ(loop->title, "Loop");
  // The file's next names the asset that is still being read. Leaving the reference null ends the
  // circle instead of loading without end, and it also avoids a shared_ptr that would keep its own
  // asset alive.
  EXPECT_EQ(loop->next, nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Resources: 'Configs/Cycle/Loop' refers back to itself while loading; that reference stays empty."))
      << log->Dump();
  EXPECT_EQ(Resources::Load<SpeedTable>("Configs/Cycle/Loop"), loop) << "cached once loaded";
}

}  // namespace
