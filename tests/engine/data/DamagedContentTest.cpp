// Content written by hand goes wrong in ways the loader must survive and explain: templates that
// include themselves, nesting no stack can hold, misspelt keys, ids used twice, broken syntax.
#include "engine/core/TestProbe.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

using namespace engine;

namespace {

// Counts only lines at Error level, so the warnings for unknown keys never disturb a check for
// zero errors or for exactly one.
int Errors(const CaptureLogSink& log) {
  return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                        [](const CaptureLogSink::Line& l) { return l.level == LogLevel::Error; }));
}
// `rfind` with position 0 can match only at the very start of the text. Tests use this where the
// message ends in wording they don't want to pin, such as the parser's own explanation.
bool ErrorStartsWith(const CaptureLogSink& log, std::string_view prefix) {
  return std::any_of(log.lines.begin(), log.lines.end(), [&](const CaptureLogSink::Line& l) {
    return l.level == LogLevel::Error && l.text.rfind(prefix, 0) == 0;
  });
}

// The 1.0 default matters: a test reads it back to show that a misspelt key left the field alone.
struct Tuning : Asset {
  ENGINE_CLASS_NAME("Tests.Data.Tuning")
  float speed = 1.0f;
};

// GoogleTest builds a new fixture for each test, so every test gets its own resources folder and
// Runtime, and files written by one are not seen by the next.
class DamagedContent : public ::testing::Test {
 protected:
  // Runs after the members are built and before the test body, so the types are known by the time
  // any JSON names them.
  void SetUp() override {
    coretest::RegisterTestTypes();
    TypeRegistry::AssetType<Tuning>().Field("speed", &Tuning::speed);
  }
  // The unnamed stream closes at the end of its statement, so the text is on disk before a loader
  // opens the file.
  void Write(const std::string& relative, const std::string& text) {
    auto file = resources.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Takes text with valid syntax only, since it is parsed here and not by the loader; broken
  // syntax has to go through a file. The label stands where a file name would in the messages.
  // Content with skipped parts still counts as usable, which is why tests assert true and then
  // look for errors.
  bool LoadInline(const std::string& json, const std::string& label) {
    return SceneLoader::LoadJsonInto(rt.activeScene(), Json::parse(json), label).usable();
  }
  // Follows the first child only, which is enough for the single chains measured here. The object
  // itself counts, so one without children has depth 1. The pointer must not be null; callers
  // assert that first.
  static int Depth(const GameObject* go) {
    int depth = 1;
    while (!go->transform()->children().empty()) {
      go = go->transform()->children().front()->gameObject();
      ++depth;
    }
    return depth;
  }

  // Must stay above `rt`: members are built in this order and destroyed in reverse, so the folder
  // exists before the Runtime starts and until it has gone.
  coretest::FixtureResources resources;
  Runtime rt;
};

TEST_F(DamagedContent, ATemplateThatIncludesItselfIsSkippedWithTheChainNamed) {
  // A null `error` means the wording is left open and at least one error is enough.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    const char* placed;
    const char* error;
  };
  // The error names the file holding the offending object, not the template first placed: starting
  // from Loop/A, the object that closes the loop is written in Loop/B, so the message begins with
  // Loop/B.
  const Case cases[] = {
      {"itself",
       {{"Loop/Self.json", R"({"name": "Self", "children": [{"template": "Loop/Self", "name": "Again"}]})"}},
       "Loop/Self",
       "Loop/Self: object 'Again': template chain Loop/Self -> Loop/Self includes itself; the object is skipped"},
      {"through another",
       {{"Loop/A.json", R"({"name": "A", "children": [{"template": "Loop/B"}]})"},
        {"Loop/B.json", R"({"name": "B", "children": [{"template": "Loop/A", "name": "BackToA"}]})"}},
       "Loop/A",
       "Loop/B: object 'BackToA': template chain Loop/A -> Loop/B -> Loop/A includes itself; the object is skipped"},
      {"from a field",
       {{"Loop/Field.json",
         R"({"name": "Field", "components": [{"type": "Tests.Core.Probe", "label": "F"}],
             "children": [{"name": "Ref", "components": [{"type": "Tests.Core.Probe", "target": "Loop/Field"}]}]})"}},
       "Loop/Field", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& [file, text] : c.files) Write(file, text);
    // A new capture for each case, so an error logged by one can't satisfy the check of the next.
    ScopedLogCapture log;
    std::string scene = std::string(R"({"objects": [{"template": ")") + c.placed + R"(", "name": "Placed"},
                                                     {"name": "Neighbour"}]})";
    ASSERT_TRUE(LoadInline(scene, "Loops"));
    EXPECT_TRUE(GameObject::Find("Placed")) << "the template loads without its looping part\n" << log->Dump();
    EXPECT_TRUE(GameObject::Find("Neighbour")) << "the rest of the scene loads";
    if (c.error) EXPECT_TRUE(log->Contains(LogLevel::Error, c.error)) << log->Dump();
    else EXPECT_GT(Errors(*log), 0) << log->Dump();
  }
}

TEST_F(DamagedContent, NestingIsCutAtTheDocumentedDepthWithAnErrorNamingTheFile) {
  // Opens `levels - 1` parents, writes the innermost object, then closes as many. For 3 levels
  // that gives L0 holding L1 holding L2.
  auto chain = [](int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i + 1 < levels; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    text += R"({"name": "L)" + std::to_string(levels - 1) + R"("})";
    for (int i = 0; i + 1 < levels; ++i) text += "]}";
    return text + "]}";
  };
  {
    ScopedLogCapture log;
    // The limit is inclusive: a chain of exactly this many levels loads whole and without errors.
    ASSERT_TRUE(LoadInline(chain(SceneLoader::kMaxObjectDepth), "AtTheLimit"));
    EXPECT_EQ(Errors(*log), 0) << log->Dump();
    ASSERT_TRUE(GameObject::Find("L0"));
    EXPECT_EQ(Depth(GameObject::Find("L0")), SceneLoader::kMaxObjectDepth);
    // The next block also looks up L0, so this chain has to be gone or the lookup could return it.
    Object::DestroyImmediate(GameObject::Find("L0"));
  }
  {
    ScopedLogCapture log;
    // Far deeper than a thread's stack holds when every level is a call.
    ASSERT_TRUE(LoadInline(chain(20000), "Deep"));
    // Names start at 0, so with a limit of 100 the objects L0 to L99 stay and L100 is the first
    // one cut. The name follows the constant but "100 levels" is written out, so changing the
    // limit means changing this text too.
    const std::string cut = "Deep: object 'L" + std::to_string(SceneLoader::kMaxObjectDepth) +
                            "': objects nest deeper than 100 levels (children and templates together); this object "
                            "and those below it are skipped";
    EXPECT_TRUE(log->Contains(LogLevel::Error, cut)) << log->Dump();
    EXPECT_EQ(Errors(*log), 1) << "one error, not one per level";
    ASSERT_TRUE(GameObject::Find("L0"));
    EXPECT_EQ(Depth(GameObject::Find("L0")), SceneLoader::kMaxObjectDepth);
  }
}

// Misspells a key at each place one is read: scene root, object, transform, component and asset
// file. Those are warnings, while the repeated id is an error.
TEST_F(DamagedContent, UnknownKeysAndDuplicateIdsAreReportedWithFileObjectAndKey) {
  Write("Configs/Tuned.json", R"({"$type": "Tests.Data.Tuning", "sped": 3})");
  ScopedLogCapture log;
  ASSERT_TRUE(LoadInline(R"({"objects": [
      {"name": "A", "id": 1, "activ": false,
       "transform": {"position": [1, 2, 3], "scael": [2, 2, 2]},
       "components": [{"type": "Tests.Core.Probe", "lable": "x"}]},
      {"name": "B", "id": 1}], "objcts": []})",
                         "Typos"));
  for (const char* line : {"Typos: object 'A': unknown key 'activ' is ignored",
                           "Typos: object 'A' component 'Transform': unknown key 'scael' is ignored",
                           "Typos: object 'A' component 'Probe': unknown key 'lable' is ignored",
                           "Typos: unknown key 'objcts' is ignored"})
    EXPECT_TRUE(log->Contains(LogLevel::Warning, line)) << line << "\n" << log->Dump();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Typos: object 'B': id 1 is used twice; references to it keep the first one"))
      << log->Dump();
  GameObject* a = GameObject::Find("A");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->activeSelf()) << "the misspelt key keeps the default";
  EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3)) << "the rest of the transform is read";

  // The asset still loads, with `speed` at its default and not the 3 given under the wrong key.
  // The file holds no name, and the warning calls the object 'Tuned', like the file.
  auto tuned = Resources::Load<Tuning>("Configs/Tuned");
  ASSERT_TRUE(tuned);
  EXPECT_EQ(tuned->speed, 1.0f);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Configs/Tuned: object 'Tuned': unknown key 'sped' is ignored")) << log->Dump();
}

// Columns count from 1 and point at the character where parsing failed. In the scene, three spaces
// and `"active": tru` fill columns 1 to 16, so the brace is at 17; in the template the stray brace
// follows `[` at column 15.
TEST_F(DamagedContent, ASyntaxErrorNamesLineAndColumn) {
  Write("Scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"X\",\n   \"active\": tru}\n]}");
  Write("Templates/Broken.json", "{\"name\": \"T\",\n\n \"children\": [}");
  ScopedLogCapture log;
  Scene& scene = rt.activeScene();
  EXPECT_FALSE(SceneLoader::LoadInto(scene, "Scenes/Broken"));
  EXPECT_TRUE(ErrorStartsWith(*log, "SceneLoader: couldn't parse 'Scenes/Broken.json': line 3, column 17: "))
      << log->Dump();
  EXPECT_EQ(Resources::LoadTemplate("Templates/Broken"), nullptr);
  EXPECT_TRUE(ErrorStartsWith(*log, "Resources: couldn't parse 'Templates/Broken.json': line 3, column 15: "))
      << log->Dump();
}

TEST_F(DamagedContent, ANumberTooLargeForADoubleIsAParseErrorNotACrash) {
  // The parser throws a different kind of error for these than for broken syntax.
  Write("Scenes/Huge.json", "{\"objects\": [\n  {\"name\": \"X\", \"label\": 1e999}\n]}");
  // A negative number with a signed exponent: the message quotes it as written, and column 11 is
  // its minus sign.
  Write("Configs/Huge.json", "{\"$type\": \"Tests.Data.Tuning\",\n \"speed\": -1E+400}");
  ScopedLogCapture log;
  EXPECT_FALSE(SceneLoader::LoadInto(rt.activeScene(), "Scenes/Huge"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "SceneLoader: couldn't parse 'Scenes/Huge.json': line 2, column 26: number "
                                             "overflow parsing '1e999' (a number must be finite, at most 1.8e308 in size)"))
      << log->Dump();
  EXPECT_EQ(Resources::Load<Tuning>("Configs/Huge"), nullptr);
  EXPECT_TRUE(ErrorStartsWith(*log, "Resources: couldn't parse 'Configs/Huge.json': line 2, column 11: number overflow "
                                    "parsing '-1E+400'"))
      << log->Dump();
}

// T0 to T18 double the count at each step, so full expansion would give 2^20 - 1 = 1048575
// objects. The nesting is only 20 deep, so the depth limit can't be what stops it.
TEST_F(DamagedContent, TemplatesThatMultiplyStopAtTheObjectLimit) {
  // Twenty small templates, each placing the next one twice: a million objects unchecked.
  for (int i = 0; i < 20; ++i) {
    const std::string next = "Templates/T" + std::to_string(i + 1);
    Write("Templates/T" + std::to_string(i) + ".json",
          i == 19 ? R"({"name": "Leaf"})"
                  : R"({"name": "T", "children": [{"template": ")" + next + R"("}, {"template": ")" + next + R"("}]})");
  }
  Write("Scenes/Many.json", R"({"objects": [{"template": "Templates/T0"}]})");
  ScopedLogCapture log;
  const auto started = std::chrono::steady_clock::now();
  SceneLoader::LoadInto(rt.activeScene(), "Scenes/Many");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The object that passes the limit is written in a template, so the error names a template file
  // and not Scenes/Many.
  EXPECT_TRUE(ErrorStartsWith(*log, "Templates/")) << log->Dump();
  // Searches inside each line, so the test doesn't depend on which template or object the message
  // names before this part.
  bool told = false;
  for (const auto& l : log->lines)
    told = told || l.text.find("more than 100000 objects in one tree (templates expanded); the objects past that are "
                               "skipped") != std::string::npos;
  EXPECT_TRUE(told) << log->Dump();
  EXPECT_LT(seconds, 30.0) << "bounded work";
}

}  // namespace
