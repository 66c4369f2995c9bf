// The cheat registry: which classes a context key takes, how entries are grouped, ordered and
// linked to their dependencies (enumerators expanded), how arguments convert, and its log lines.
#include "ZarvoApp.Cheats/Binding/ExtendedCheatService.h"
#include "ZarvoApp.Cheats/Impl/CheatService.h"
#include "ZarvoApp.Cheats/Impl/CheatSettings.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

using namespace ZarvoApp::Cheats::Api;
using ZarvoApp::Cheats::Impl::CheatService;

// The service creates the fixture objects, so their calls are recorded in a static that the test
// can reach; SetUp clears it before each service test.
struct Calls {
  static inline std::vector<std::string> log;
};

/// A game-context class: grouping, ordering, dependencies and an enumerator.
class GameFixtureCheats : public engine::inject::Injectable {
 public:
  void A() { Calls::log.push_back("A"); }
  void B() { Calls::log.push_back("B"); }
  void C() { Calls::log.push_back("C"); }
  void Toggle() {}
  bool Get() { return true; }
  void Listen(CheatCallback, bool) {}
  // Sits in group g1, while the toggle that names it as a dependency sits in g2, so the lookup has
  // to miss it.
  bool Foreign() { return false; }
  CheatSequence Levels() { return {CheatValue("one"), CheatValue("two"), CheatValue("three")}; }
  void SetLevel(std::string level, int32_t times) { Calls::log.push_back(level + "x" + std::to_string(times)); }
  void Ungrouped() {}

  static const CheatClassDeclaration& Declaration() {
    // The order of the rows is part of the tests: it decides the order of groups, which name g1
    // gets, and how entries of equal order are placed. A new row, even one without a group,
    // changes expected lists or counts below.
    static const CheatClassDeclaration table =
        CheatTable<GameFixtureCheats>("GameFixtureCheats")
            .Class(CheatClass("Game Fixture"))
            .Context("game")
            .Method(&GameFixtureCheats::A, "A").Entry(CheatMethod("a", "A", CheatMethodTypes::Operation)).Group(CheatGroup("g1", "First")).Order(5)
            .Method(&GameFixtureCheats::B, "B").Entry(CheatMethod("b", "B", CheatMethodTypes::Operation)).Group(CheatGroup("g1", "Renamed"))
            .Method(&GameFixtureCheats::Ungrouped, "Ungrouped").Entry(CheatMethod("u", "Lost", CheatMethodTypes::Operation))
            .Method(&GameFixtureCheats::C, "C").Entry(CheatMethod("c", "C", CheatMethodTypes::Operation)).Group(CheatGroup("g1", "First")).Order(5)
            .Method(&GameFixtureCheats::Toggle, "Toggle").Entry(CheatMethod("t", "Toggle", CheatMethodTypes::Toggle)).Group(CheatGroup("g2", "Second"))
                .DependsOn({"get", "listen", "foreign"})
            .Method(&GameFixtureCheats::Get, "Get").Entry(CheatMethod("get", "", CheatMethodTypes::DataGetter)).Group(CheatGroup("g2", "Second")).Hide()
            .Method(&GameFixtureCheats::Listen, "Listen").Entry(CheatMethod("listen", "", CheatMethodTypes::Listener)).Group(CheatGroup("g2", "Second"))
            .Method(&GameFixtureCheats::Foreign, "Foreign").Entry(CheatMethod("foreign", "", CheatMethodTypes::DataGetter)).Group(CheatGroup("g1", "First"))
            .Method(&GameFixtureCheats::Levels, "Levels").Entry(CheatMethod("levels", "Levels", CheatMethodTypes::Enumerator)).Group(CheatGroup("g3", "Third"))
                .DependsOn({"set"})
            .Method(&GameFixtureCheats::SetLevel, "SetLevel", {"level", "times"})
                .Entry(CheatMethod("set", "Set {0}", CheatMethodTypes::Operation)).Group(CheatGroup("g3", "Third")).Linked()
            .Build();
    return table;
  }
};

class PlainCheats : public engine::inject::Injectable {
 public:
  int32_t Twice(int32_t v) { return v * 2; }
  // Writes all three converted arguments into one text, so a single comparison shows what each of
  // them became.
  std::string Describe(bool flag, float ratio, std::string name) {
    return std::string(flag ? "on" : "off") + "/" + engine::Str::ToString(ratio) + "/" + name;
  }
  static const CheatClassDeclaration& Declaration() {
    // Has no context, so it is taken only when the key is absent.
    static const CheatClassDeclaration table =
        CheatTable<PlainCheats>("PlainCheats")
            .Class(CheatClass("Plain"))
            .ClassOrder(3)
            .Method(&PlainCheats::Twice, "Twice", {"value"}).Entry(CheatMethod("twice", "Twice", CheatMethodTypes::Operation)).Group(CheatGroup("p", "P"))
            .Method(&PlainCheats::Describe, "Describe", {"flag", "ratio", "name"})
                .Entry(CheatMethod("describe", "Describe", CheatMethodTypes::Operation)).Group(CheatGroup("p", "P"))
            .Build();
    return table;
  }
};

class OtherContextCheats : public engine::inject::Injectable {
 public:
  void X() {}
  static const CheatClassDeclaration& Declaration() {
    // Its "menu" key is never asked for. If it turned up under "game" or without a key, the counts
    // of one class would fail.
    static const CheatClassDeclaration table = CheatTable<OtherContextCheats>("OtherContextCheats")
                                                   .Class(CheatClass("Other")).Context("menu")
                                                   .Method(&OtherContextCheats::X, "X").Entry(CheatMethod("x")).Group(CheatGroup("x"))
                                                   .Build();
    return table;
  }
};

/// Declared without CheatClass: never a cheat class.
class NotACheatClass : public engine::inject::Injectable {
 public:
  static const CheatClassDeclaration& Declaration() {
    static const CheatClassDeclaration table = CheatTable<NotACheatClass>("NotACheatClass").Build();
    return table;
  }
};

// Four declarations, of which each lookup in these tests takes at most one: one per context, one
// without a context, and one that is no cheat class at all.
std::vector<const CheatClassDeclaration*> Fixtures() {
  return {&PlainCheats::Declaration(), &GameFixtureCheats::Declaration(), &OtherContextCheats::Declaration(),
          &NotACheatClass::Declaration()};
}

std::vector<std::string> Names(const std::vector<MethodRef>& refs) {
  std::vector<std::string> out;
  for (auto& r : refs) out.push_back(r->Name());
  return out;
}

std::vector<GroupRef> OnlyGroups(const CheatClassGroups& map) {
  // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a wrong size
  // is only recorded here, and an empty map gives an empty list instead of a read past its end.
  EXPECT_EQ(map.size(), 1u);
  return map.empty() ? std::vector<GroupRef>{} : map.begin()->second;
}

class CheatServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls::log.clear(); }
  engine::ScopedLogCapture log;
  // A new service for each test, so its registers start empty.
  CheatService service{Fixtures()};
};

TEST_F(CheatServiceTest, AContextKeyTakesExactlyTheClassesDeclaredWithIt) {
  auto game = service.RegisterCheats(std::string("game"));
  ASSERT_EQ(game.size(), 1u);
  EXPECT_EQ(game.begin()->first->Name(), "Game Fixture");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "1 cheat classes found, registered 1 by context key: game"));

  // An absent key is not a wildcard: it takes only classes declared without a context.
  // NotACheatClass has none either, but it is not even counted as found.
  auto absent = service.RegisterCheats(std::nullopt);
  ASSERT_EQ(absent.size(), 1u);
  EXPECT_EQ(absent.begin()->first->Name(), "Plain");
  EXPECT_EQ(absent.begin()->first->SortingOrder, 3);
  EXPECT_TRUE(log->Contains("1 cheat classes found, registered 1 by context key: null"));

  EXPECT_TRUE(service.RegisterCheats(std::string("nobody")).empty());
  EXPECT_TRUE(log->Contains("0 cheat classes found, registered 0 by context key: nobody"));
  // The game class and the plain class. The lookup for "nobody" added nothing.
  EXPECT_EQ(service.CheatGroupsRegister().size(), 2u);
}

// The unnamed entry in the last list is Foreign, which was declared with an empty name and is the
// last of the four in g1.
TEST_F(CheatServiceTest, GroupsFollowTheirFirstEntryAndOrderEntriesStably) {
  const auto groups = OnlyGroups(service.RegisterCheats(std::string("game")));
  ASSERT_EQ(groups.size(), 3u);
  // One group per id, named by its first entry's declaration; groups in order of first entry.
  EXPECT_EQ(groups[0]->Id(), "g1");
  // A was declared before B, so the name "Renamed" that B gives for the same id is ignored.
  EXPECT_EQ(groups[0]->Name(), "First");
  EXPECT_EQ(groups[1]->Id(), "g2");
  EXPECT_EQ(groups[2]->Id(), "g3");
  ASSERT_TRUE(groups[0]->CheatContext.has_value());
  EXPECT_EQ(groups[0]->CheatContext->Key, "game");
  // Orders 5, -1 (undeclared), 5, -1: the undeclared ones first, each order in declaration order.
  EXPECT_EQ(Names(groups[0]->CheatReferences), (std::vector<std::string>{"B", "", "A", "C"}));
}

TEST_F(CheatServiceTest, AnEntryWithoutGroupIsReportedAndLeftOut) {
  auto game = service.RegisterCheats(std::string("game"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "GameFixtureCheats: cheat \"Lost\" (id \"u\") missing CheatGroup attribute.\n"
                            "CheatGroup attribute is mandatory for now"));
  const auto& entries = *service.CheatsRegister().Find(game.begin()->first);
  // Ten methods are declared and one has no group. The copies made for the enumerator do not count
  // as entries of the class.
  EXPECT_EQ(entries.size(), 9u);
  for (auto& e : entries) EXPECT_NE(e->Id(), "u");
}

TEST_F(CheatServiceTest, DependenciesAreFoundInsideTheirGroupInDeclaredOrder) {
  const auto groups = OnlyGroups(service.RegisterCheats(std::string("game")));
  const MethodRef& toggle = groups[1]->CheatReferences[0];
  ASSERT_EQ(toggle->Id(), "t");
  // A dependency that is not found is left out of the list, leaving no null in its place, so two
  // remain of the three declared.
  ASSERT_EQ(toggle->Dependencies.size(), 2u) << "\"foreign\" lives in another group and must not be found";
  EXPECT_EQ(toggle->Dependencies[0]->Id(), "get");
  EXPECT_EQ(toggle->Dependencies[1]->Id(), "listen");
  // Hiding keeps an entry from being shown but does not stop others from depending on it.
  EXPECT_TRUE(toggle->Dependencies[0]->IsHidden);
}

TEST_F(CheatServiceTest, AnEnumeratorExpandsItsDependencyOncePerValueThenListsItItself) {
  const auto groups = OnlyGroups(service.RegisterCheats(std::string("game")));
  const MethodRef& levels = groups[2]->CheatReferences[0];
  ASSERT_EQ(levels->MethodType(), CheatMethodTypes::Enumerator);
  // Three values give three copies, and the original entry follows them as the fourth.
  ASSERT_EQ(levels->Dependencies.size(), 4u);
  const char* names[] = {"Set one", "Set two", "Set three"};
  for (int k = 0; k < 3; ++k) {
    const MethodRef& copy = levels->Dependencies[k];
    EXPECT_EQ(copy->Name(), names[k]);
    EXPECT_EQ(copy->Id(), "set");
    ASSERT_TRUE(copy->Link.has_value());
    // The link number is the position of the value in the sequence, counted from 0. It tells the
    // copies apart, since all of them keep the id "set".
    EXPECT_EQ(copy->Link->LinkId, k);
    EXPECT_FALSE(copy->IsHidden);
  }
  // The original keeps its unfilled placeholder, so code that walks the dependencies has to tell
  // it from the copies; it is the last one.
  EXPECT_EQ(levels->Dependencies[3]->Name(), "Set {0}");

  // A copy puts its value in front of the arguments it is given.
  levels->Dependencies[1]->Execute({CheatValue("3")});
  // "two" fills the level, and the given "3" moves to the second parameter, where it is converted
  // to a number.
  EXPECT_EQ(Calls::log, (std::vector<std::string>{"twox3"}));
}

TEST_F(CheatServiceTest, ArgumentsConvertToTheDeclaredTypesAndMissingOnesTakeDefaults) {
  const auto groups = OnlyGroups(service.RegisterCheats(std::nullopt));
  const MethodRef& twice = groups[0]->CheatReferences[0];
  const MethodRef& describe = groups[0]->CheatReferences[1];
  struct Case {
    const char* name;
    MethodRef entry;
    std::vector<CheatValue> args;
    // Results are compared as text, so a method returning a number and one returning a string can
    // share this table.
    std::string expected;
  };
  // The half in 2.5 goes to the even neighbour 2, which doubles to 4; rounding up would give 6. A
  // bool counts as 1 or 0, and missing arguments become 0 or an empty text.
  const Case cases[] = {
      {"text to Int32", twice, {CheatValue("21")}, "42"},
      {"double rounds to even", twice, {CheatValue(2.5)}, "4"},
      {"bool to Int32", twice, {CheatValue(true)}, "2"},
      {"no argument: default", twice, {}, "0"},
      {"text to Boolean, Single and String", describe, {CheatValue("TRUE"), CheatValue("0.5"), CheatValue(7)}, "on/0.5/7"},
      {"defaults for the rest", describe, {CheatValue(false)}, "off/0/"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.entry->Execute(c.args).ToText(), c.expected) << c.name;
}

TEST_F(CheatServiceTest, AnArgumentThatDoesNotConvertRefusesTheRunWithAWarning) {
  const auto groups = OnlyGroups(service.RegisterCheats(std::nullopt));
  const MethodRef& twice = groups[0]->CheatReferences[0];
  CheatValue result;
  // The method is not called at all: the result stays absent, and the warning names the argument
  // by position, counted from 1, with its parameter name and type.
  EXPECT_FALSE(twice->TryExecute({CheatValue("twelve")}, result));
  EXPECT_TRUE(result.IsAbsent());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "CheatMethodReference.Execute: cheat \"Twice\" (id \"twice\") not run: argument 1 (value, Int32): "
                            "'twelve' is not a whole number"));
  // The text is a whole number but lies above 2147483647, so it is refused rather than wrapped or
  // cut off.
  EXPECT_FALSE(twice->TryExecute({CheatValue("99999999999")}, result)) << "out of Int32 range";
}

TEST_F(CheatServiceTest, UnregisteringTakesTheGroupsAwayButKeepsTheEntries) {
  // Taking away a key that was never registered is not an error; it gives an empty result and is
  // logged with a count of 0.
  auto none = service.UnregisterCheats(std::string("game"));
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log->Contains("Unregistered 0 cheats by context key: game"));

  service.RegisterCheats(std::string("game"));
  service.RegisterCheats(std::nullopt);
  auto removed = service.UnregisterCheats(std::string("game"));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed.begin()->first->Name(), "Game Fixture");
  EXPECT_TRUE(log->Contains("Unregistered 1 cheats by context key: game"));
  // The two registers part here: the groups of the game class are gone and those of the plain
  // class remain, while the entries of both classes stay.
  EXPECT_EQ(service.CheatGroupsRegister().size(), 1u);
  EXPECT_EQ(service.CheatsRegister().size(), 2u);
}

TEST_F(CheatServiceTest, ASecondRegistrationAddsFreshClassObjects) {
  auto first = service.RegisterCheats(std::string("game"));
  auto second = service.RegisterCheats(std::string("game"));
  // Both sides refer to the same declared class, so only the identity of the objects can differ.
  // Registering twice therefore leaves two independent instances in the register, not one that is
  // replaced.
  EXPECT_NE(first.begin()->first, second.begin()->first);
  EXPECT_NE(first.begin()->first->Instance, second.begin()->first->Instance);
  EXPECT_EQ(service.CheatGroupsRegister().size(), 2u);
}

TEST(CheatServiceShowOnStart, ReadsFalseOnAFreshInstallAndStoresWhatIsWritten) {
  spine_test::TempDataDir data;
  engine::PlayerPrefs::Reload();
  CheatService service{std::vector<const CheatClassDeclaration*>{}};
  EXPECT_FALSE(service.ShowOnStart());
  int notified = 0;
  auto observer = ZarvoApp::Utils::MakeObserver<>([&] { ++notified; });
  service.AddShowOnStartChanged(observer);
  service.SetShowOnStart(true);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("@cheats_show_on_start", -1), 1);
  EXPECT_TRUE(service.ShowOnStart());
  service.RemoveShowOnStartChanged(observer);
  service.SetShowOnStart(false);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("@cheats_show_on_start", -1), 0);
  EXPECT_FALSE(service.ShowOnStart());
  engine::PlayerPrefs::Reload();
}

/// A cheat class with an injected member, for the extended service.
struct Greeter {
  std::string text = "hello";
};
class InjectedCheats : public engine::inject::Injectable {
 public:
  // The member is given its owner, which is how injection can find it on a newly created object.
  engine::inject::Inject<Greeter> Service{this};
  // An unfilled member is a normal state here, and the method reports it as "none" instead of
  // reading through it.
  std::string Greet() { return Service ? Service->text : "none"; }
  static const CheatClassDeclaration& Declaration() {
    static const CheatClassDeclaration table = CheatTable<InjectedCheats>("InjectedCheats")
                                                   .Class(CheatClass("Injected"))
                                                   .Method(&InjectedCheats::Greet, "Greet")
                                                   .Entry(CheatMethod("greet", "Greet", CheatMethodTypes::DataGetter))
                                                   .Group(CheatGroup("g"))
                                                   .Build();
    return table;
  }
};

TEST(ExtendedCheatServiceTest, InjectsEveryNewClassObjectFromItsBinder) {
  engine::ScopedLogCapture log;
  engine::inject::InjectionBinder binder;
  binder.Bind<Greeter>().ToSingleton();
  ZarvoApp::Cheats::Binding::ExtendedCheatService service{{&InjectedCheats::Declaration()}};

  // Without a binder the member stays empty; with one it is filled; a missing binding is logged.
  auto run = [&] { return OnlyGroups(service.RegisterCheats(std::nullopt))[0]->CheatReferences[0]->Execute().ToText(); };
  // Each run registers the class again and takes the new object, so it shows the binder in force
  // at that moment. Objects created earlier play no part.
  EXPECT_EQ(run(), "none");
  service.SetInjectionBinder(&binder);
  EXPECT_EQ(run(), "hello");
  // A binder without a binding for Greeter, which is a different case from having no binder.
  engine::inject::InjectionBinder empty;
  service.SetInjectionBinder(&empty);
  EXPECT_EQ(run(), "none");
  // The last line is still the usual information line, so the failed injection was logged before
  // it and did not break off the registration.
  EXPECT_EQ(log->lines.back().level, engine::LogLevel::Info);
  bool logged = false;
  // Only the level and the start of the text are checked, which leaves the wording of the
  // injection error free to change.
  for (auto& l : log->lines) logged = logged || (l.level == engine::LogLevel::Error && l.text.starts_with("ExtendedCheatService.ClassInstanceHandler: "));
  EXPECT_TRUE(logged) << log->Dump();
}

TEST(ExtendedCheatServiceTest, TheRegistryGoesWithItsContextThoughItsOwnSettingsPageCallsIt) {
  spine_test::TempDataDir data;
  engine::PlayerPrefs::Reload();
  std::weak_ptr<ICheatService> weak;
  std::weak_ptr<engine::inject::Injectable> page;
  {
    engine::inject::InjectionBinder binder;
    auto made = std::make_shared<ZarvoApp::Cheats::Binding::ExtendedCheatService>(
        std::vector<const CheatClassDeclaration*>{&ZarvoApp::Cheats::Impl::CheatSettings::Declaration()});
    binder.Bind<ICheatService, ZarvoApp::Cheats::Binding::ExtendedCheatService>().ToValue(made);
    made->SetInjectionBinder(&binder);
    auto groups = made->RegisterCheats(std::nullopt);
    ASSERT_EQ(groups.size(), 1u);
    page = groups.begin()->first->Instance;
    // The page reaches the registry: its toggle writes the registry's setting.
    auto toggle = OnlyGroups(groups)[0]->CheatReferences[0];
    EXPECT_FALSE(made->ShowOnStart());
    toggle->Execute();
    EXPECT_TRUE(made->ShowOnStart());
    weak = made;
  }
  EXPECT_TRUE(weak.expired()) << "the registry and its settings page kept each other alive";
  EXPECT_TRUE(page.expired());
  engine::PlayerPrefs::Reload();
}

TEST(CheatColorSchemeTest, ResolvesEachSchemeToItsColours) {
  engine::ScopedLogCapture log;
  struct Case {
    CheatColorSchemes scheme;
    engine::Color primary, secondary;
  };
  const Case cases[] = {
      {CheatColorSchemes::RedAndWhite, CheatColors::red(), CheatColors::white()},
      {CheatColorSchemes::BlueAndWhite, CheatColors::blue(), CheatColors::white()},
      {CheatColorSchemes::GreenAndWhite, CheatColors::green(), CheatColors::black()},
      {CheatColorSchemes::OrangeAndBlack, CheatColors::orange(), CheatColors::black()},
  };
  for (const Case& c : cases) {
    CheatColorScheme declaration(c.scheme);
    auto settings = GetColorScheme(&declaration);
    ASSERT_TRUE(settings) << CheatColorSchemeName(c.scheme);
    EXPECT_EQ(settings->PrimaryColor, c.primary) << CheatColorSchemeName(c.scheme);
    EXPECT_EQ(settings->SecondaryColor, c.secondary) << CheatColorSchemeName(c.scheme);
  }
  // Having no declaration is an ordinary case, so it gives no settings and, as the next check
  // shows, no warning. Only a scheme that is declared but unknown is logged.
  EXPECT_FALSE(GetColorScheme(nullptr));
  EXPECT_TRUE(log->lines.empty());

  CheatColorScheme none(CheatColorSchemes::None);
  EXPECT_FALSE(GetColorScheme(&none));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Couldn't find cheat color scheme settings for None"));

  // The texts are parsed in the constructor, so the warning is there before anyone asks for the
  // settings.
  CheatColorScheme custom("#FF8000", "nonsense");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Couldn't parse cheat color nonsense"));
  // One unreadable colour does not discard the scheme; the settings still come back with the
  // colour that could be read.
  auto settings = GetColorScheme(&custom);
  ASSERT_TRUE(settings);
  // The green part of "#FF8000" is hexadecimal 80, which is 128, and 128 / 255 is about 0.502. The
  // tolerance allows for float rounding.
  EXPECT_NEAR(settings->PrimaryColor.g, 128.0f / 255.0f, 1e-6f);
}

TEST(CheatContextTest, EqualityFollowsTheKeyAndAnAbsentDeclarationMatchesOnlyTheAbsentKey) {
  CheatContext game{std::string("game")};
  EXPECT_TRUE(CheatContext::Matches(&game, std::string("game")));
  EXPECT_FALSE(CheatContext::Matches(&game, std::nullopt));
  // Matches takes a pointer, so a class without a context can be passed as null. It fits the
  // absent key and nothing else.
  EXPECT_TRUE(CheatContext::Matches(nullptr, std::nullopt));
  EXPECT_FALSE(CheatContext::Matches(nullptr, std::string("game")));
  EXPECT_EQ(game, CheatContext{std::string("game")});
  // Equal contexts must have equal hashes, or a hashed container would fail to find one by the
  // other.
  EXPECT_EQ(game.Hash(), CheatContext{std::string("game")}.Hash());
}

TEST(CheatPanelTest, WithoutAPanelBothDirectionsLogTheSameError) {
  engine::ScopedLogCapture log;
  // The panel is a global pointer, so the old value is saved and put back at the end for the tests
  // that follow.
  ICheatPanelView* old = Cheats::CheatPanel;
  Cheats::CheatPanel = nullptr;
  Cheats::OpenPanel();
  Cheats::ClosePanel();
  // Both calls use the same text, so the count of 2 shows that closing reports under the name
  // OpenPanel as well.
  EXPECT_EQ(log->Count("Cheats.OpenPanel: panel ws not set!"), 2);
  Cheats::CheatPanel = old;
}

}  // namespace
