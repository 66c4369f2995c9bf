// The cheat screen built from the shipped view templates: the main page's class buttons, pages
// and navigation, each kind of entry view, and the gesture that opens the screen.
#include "ZarvoApp.Cheats/Impl/CheatService.h"
#include "ZarvoApp.Cheats/Impl/View/CheatEntryViews.h"
#include "ZarvoApp.Cheats/Impl/View/CheatScreenViews.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using namespace ZarvoApp::Cheats::Api;
using namespace ZarvoApp::Cheats::Impl::View;
using namespace Core::Cheats::View;

/// One class with an entry of every kind the screen shows.
class ViewFixtureCheats : public engine::inject::Injectable {
 public:
  // The state is static because the tests never hold the instance whose methods the screen calls;
  // they set inputs and read results through the class.
  static inline CheatMessageData message;
  static inline bool flag = false;
  static inline std::vector<std::string> runs;
  // Belongs to the instance, unlike the state above; Listen fills it and Flip fires it.
  ZarvoApp::Utils::ObserverList<> changed;

  // The flag changes before the notification, so a listener that calls Get in response reads the
  // new value.
  void Flip() { flag = !flag, changed.Notify(); }
  bool Get() { return flag; }
  // Subscribing and unsubscribing share this one method, told apart by the flag; removal needs the
  // same callback that was added.
  void Listen(CheatCallback c, bool subscribe) { subscribe ? changed.Add(c) : changed.Remove(c); }
  CheatMessageData Message() { return message; }
  // Each value yields its own copy of the linked "set" entry, with the value put into the name's
  // {0} and passed as the first argument.
  CheatSequence Levels() { return {CheatValue("one"), CheatValue("two")}; }
  // Records level and count in one string, so "two" with 3 becomes "twox3".
  void SetLevel(std::string level, int32_t times) { runs.push_back(level + "x" + std::to_string(times)); }
  void Give(int32_t amount, bool loud) { runs.push_back("give " + std::to_string(amount) + (loud ? " loud" : "")); }
  void Volume(float v) { runs.push_back("volume " + engine::Str::ToString(v)); }
  // A path with no picture behind it, to bring up the view's error text.
  std::string Picture() { return "Nope/missing"; }

  // Entries refer to each other by id in DependsOn: "flip" finds its getter and listener that way,
  // and "levels" finds the operation it repeats. Renaming an id means changing those lists too.
  // The table is a function-local static, built on the first call and shared by later ones.
  static const CheatClassDeclaration& Declaration() {
    static const CheatClassDeclaration table =
        CheatTable<ViewFixtureCheats>("ViewFixtureCheats")
            .Class(CheatClass("Fixture"))
            .Context("game")
            .Method(&ViewFixtureCheats::Flip, "Flip").Entry(CheatMethod("flip", "Flip", CheatMethodTypes::Toggle))
                .Group(CheatGroup("main", "Main")).DependsOn({"get", "listen"})
            .Method(&ViewFixtureCheats::Get, "Get").Entry(CheatMethod("get", "", CheatMethodTypes::DataGetter)).Group(CheatGroup("main", "Main")).Hide()
            .Method(&ViewFixtureCheats::Listen, "Listen").Entry(CheatMethod("listen", "", CheatMethodTypes::Listener)).Group(CheatGroup("main", "Main"))
            .Method(&ViewFixtureCheats::Message, "Message").Entry(CheatMethod("msg", "Status", CheatMethodTypes::Message)).Group(CheatGroup("main", "Main"))
            .Method(&ViewFixtureCheats::Give, "Give", {"amount", {"loud", "True"}})
                .Entry(CheatMethod("give", "Give", CheatMethodTypes::Operation)).Group(CheatGroup("main", "Main"))
            .Method(&ViewFixtureCheats::Volume, "Volume").Entry(CheatMethod("volume", "Volume", CheatMethodTypes::Range)).Group(CheatGroup("main", "Main"))
            .Method(&ViewFixtureCheats::Picture, "Picture").Entry(CheatMethod("pic", "Picture", CheatMethodTypes::ImageGetter)).Group(CheatGroup("main", "Main"))
            .Method(&ViewFixtureCheats::Levels, "Levels").Entry(CheatMethod("levels", "Levels", CheatMethodTypes::Enumerator))
                .Group(CheatGroup("levels", "Levels")).DependsOn({"set"})
            .Method(&ViewFixtureCheats::SetLevel, "SetLevel", {"level", "times"})
                .Entry(CheatMethod("set", "Set {0}", CheatMethodTypes::Operation)).Group(CheatGroup("levels", "Levels")).Linked()
            .Build();
    return table;
  }
};

// Has no context, so it is registered with std::nullopt rather than with "game". Its order of 9999
// puts its button after Fixture's even when it is displayed first.
class LastCheats : public engine::inject::Injectable {
 public:
  void Nothing() {}
  static const CheatClassDeclaration& Declaration() {
    static const CheatClassDeclaration table = CheatTable<LastCheats>("LastCheats")
                                                   .Class(CheatClass("Last")).ClassOrder(9999)
                                                   .Method(&LastCheats::Nothing, "Nothing").Entry(CheatMethod("n", "N", CheatMethodTypes::Operation)).Group(CheatGroup("g"))
                                                   .Build();
    return table;
  }
};

// Registered together with LastCheats but marked hidden, so it must not add a button to the main
// page.
class HiddenCheats : public engine::inject::Injectable {
 public:
  static const CheatClassDeclaration& Declaration() {
    static const CheatClassDeclaration table = CheatTable<HiddenCheats>("HiddenCheats").Class(CheatClass("Hidden")).HideClass().Build();
    return table;
  }
};

// Builds a fresh screen in a fresh scene for each test. Tests register classes through Display,
// open pages through PageSelectedHandler, and read private-looking members of the views directly.
class CheatScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spine_test::RegisterTypes();
    rt.CreateScene("Game");
    engine::Input::EnsureAttached();
    // Statics outlive a single test, so they are put back before anything reads them.
    ViewFixtureCheats::flag = false;
    ViewFixtureCheats::runs.clear();
    ViewFixtureCheats::message = {};
    auto builder = CheatViewBuilder::Create();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use screen
    // without checking it.
    ASSERT_TRUE(builder);
    screen = builder->BuildView<CheatScreenView>(nullptr);
    ASSERT_TRUE(screen);
    // The builder is handed over here, after its last use in SetUp; a test that needs one later
    // creates its own.
    screen->Initialize({}, std::make_unique<DefaultCheatViewActivator>(), std::move(builder), false);
    // Records each change of visibility in order, which lets tests detect a repeated or missing
    // notification as well as a wrong state.
    screen->OnShow.AddListener([this](bool shown) { shows.push_back(shown); });
  }
  // Registers the classes of one context and adds them to the screen. Returns the first class of
  // that batch, or null if it is empty; for "game" that is the fixture class, the only one
  // declared with that context.
  ClassRef Display(const std::optional<std::string>& key) {
    auto cheats = service.RegisterCheats(key);
    screen->DisplayCheats(cheats);
    return cheats.empty() ? nullptr : cheats.begin()->first;
  }
  /// The names on the main page's buttons, top to bottom.
  std::vector<std::string> ButtonTexts() const {
    std::vector<std::string> out;
    // Inactive buttons are included. The condition drops buttons whose enclosing screen is
    // something other than the main page, such as a page nested in it. Only the text before the
    // first line break is kept, so the context line is cut off; without a line break, find returns
    // npos and the whole text stays.
    for (auto* b : screen->_mainPageView->Root()->gameObject()->GetComponentsInChildren<CheatButtonView>(true))
      if (!b->gameObject()->GetComponentInParent<CheatScreenBase>() ||
          b->gameObject()->GetComponentInParent<CheatScreenBase>() == screen->_mainPageView.get())
        out.push_back(b->Text().substr(0, b->Text().find('\n')));
    return out;
  }
  // Finds the first view of type T whose entry has this name, inactive ones included, since a
  // message line may be hidden. Returns null if there is none. Entry names can repeat (two are
  // empty here), so the type is part of the lookup.
  template <class T>
  T* ViewOf(CheatPageView* page, const std::string& name) {
    for (auto* v : page->gameObject()->GetComponentsInChildren<T>(true))
      if (v->entry() && v->entry()->Name() == name) return v;
    return nullptr;
  }
  // Static values that a view should show from the start must be set before this call.
  CheatPageView* OpenFixturePage() {
    ClassRef fixture = Display(std::string("game"));
    screen->PageSelectedHandler(fixture);
    return screen->PageOf(fixture);
  }

  // Members are constructed in this order and destroyed in reverse, so the runtime outlives the
  // log capture and the service. The capture is also in place before SetUp, and therefore sees
  // what is logged while views are built.
  engine::Runtime rt;
  engine::ScopedLogCapture log;
  // The class that should be sorted last is listed first, so the listing order cannot produce the
  // expected button order by accident.
  ZarvoApp::Cheats::Impl::CheatService service{
      {&LastCheats::Declaration(), &HiddenCheats::Declaration(), &ViewFixtureCheats::Declaration()}};
  CheatScreenView* screen = nullptr;
  std::vector<bool> shows;
};

TEST_F(CheatScreenTest, ClassButtonsFollowTheSortingOrderAcrossRegistrationsAndNameTheContext) {
  Display(std::nullopt);  // "Last" (9999) and the hidden class
  Display(std::string("game"));
  // "Last" was displayed first yet comes second, so the second registration is sorted in among the
  // existing buttons rather than appended.
  EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"Fixture", "Last"}));
  // Child 0 is the topmost button, Fixture after sorting.
  auto* fixture = screen->_mainPageView->Root()->GetChild(0)->gameObject()->GetComponent<CheatButtonView>();
  EXPECT_EQ(fixture->Text(), "Fixture\n<size=14>context: game</size> ");
}

TEST_F(CheatScreenTest, PagesAreBuiltOnceAndTheBackButtonLeadsHome) {
  ClassRef fixture = Display(std::string("game"));
  EXPECT_FALSE(screen->_backButton->gameObject()->activeSelf());
  screen->PageSelectedHandler(fixture);
  CheatPageView* page = screen->PageOf(fixture);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->_titleText->text(), "Fixture");
  EXPECT_EQ(screen->ActivePage(), page);
  EXPECT_TRUE(screen->_backButton->gameObject()->activeSelf());
  screen->PageSelectedHandler(nullptr);
  screen->PageSelectedHandler(fixture);
  // Compares addresses: a second visit must reuse the page, not build an equal one.
  EXPECT_EQ(screen->PageOf(fixture), page) << "the same page object";
  screen->_backButton->Press();
  EXPECT_EQ(screen->ActivePage(), screen->_mainPageView.get());
  EXPECT_FALSE(screen->_backButton->gameObject()->activeSelf());
  // The page is switched off but not destroyed, so the pointer taken earlier can still be used.
  EXPECT_FALSE(page->IsActive());
}

TEST_F(CheatScreenTest, WithoutQuickAccessGroupsTheQuickAccessPageStaysInactive) {
  auto builder = CheatViewBuilder::Create();
  CheatMainPageView* main = screen->_mainPageView.get();
  // Gives the main page a quick access page of its own to switch, instead of relying on the one
  // from its template.
  main->_quickAccessPage = engine::Ref<CheatPageView>(builder->BuildView<CheatPageView>(nullptr));
  main->Initialize({}, builder.get());
  EXPECT_FALSE(main->_quickAccessPage->gameObject()->activeSelf());
  // A group without entries is enough: the page's visibility depends on the list of groups, not on
  // what they contain.
  auto group = std::make_shared<CheatGroupReference>(CheatGroup("q", "Quick"));
  // Initialize runs a second time on the same view and must undo the inactive state left by the
  // first.
  main->Initialize({group}, builder.get());
  EXPECT_TRUE(main->_quickAccessPage->gameObject()->activeSelf());
  EXPECT_EQ(main->_quickAccessPage->_titleText->text(), "Quick Access");
}

TEST_F(CheatScreenTest, TheToggleFollowsItsGetterWheneverItsListenerFires) {
  CheatPageView* page = OpenFixturePage();
  auto* toggle = ViewOf<CheatToggleView>(page, "Flip");
  ASSERT_TRUE(toggle);
  EXPECT_FALSE(toggle->_toggleOn->activeSelf());
  EXPECT_TRUE(toggle->_toggleOff->activeSelf());
  // The press runs Flip, which notifies the callback registered through Listen; the view then
  // reads Get and swaps its two objects. No frame is run and Refresh is not called, so the whole
  // chain has to finish within the press.
  toggle->_toggleButton->Press();
  EXPECT_TRUE(ViewFixtureCheats::flag);
  EXPECT_TRUE(toggle->_toggleOn->activeSelf());
  EXPECT_FALSE(toggle->_toggleOff->activeSelf());
  EXPECT_EQ(ViewOf<CheatDataGetterView>(page, ""), nullptr) << "the hidden getter has no view";
}

TEST_F(CheatScreenTest, AMessageLineShowsOnlyTheStyleOfItsType) {
  // Type None hides the line even though it has text.
  ViewFixtureCheats::message = {CheatMessageTypes::None, "hidden"};
  CheatPageView* page = OpenFixturePage();
  auto* line = ViewOf<CheatMessageView>(page, "Status");
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->gameObject()->activeSelf());
  ViewFixtureCheats::message = {CheatMessageTypes::Warning, "careful"};
  // The message entry has no listener, so changing the static alone does not reach the view;
  // Refresh makes it read the message again.
  line->Refresh();
  EXPECT_TRUE(line->gameObject()->activeSelf());
  EXPECT_EQ(line->_dataText->text(), "careful");
  EXPECT_FALSE(line->_infoStyle->activeSelf());
  EXPECT_TRUE(line->_warningStyle->activeSelf());
  EXPECT_FALSE(line->_errorStyle->activeSelf());
}

TEST_F(CheatScreenTest, AnOperationRunsOnlyWithValidInputsInTheirTypes) {
  CheatPageView* page = OpenFixturePage();
  auto* give = ViewOf<CheatOperationView>(page, "Give");
  ASSERT_TRUE(give);
  // Fatal, because both fields are indexed right after.
  ASSERT_EQ(give->inputFields().size(), 2u);
  // The parameter types choose the input views: int32_t gets a text field and bool a switch. A
  // wrong kind makes the cast null, which the assertion below catches.
  auto* amount = dynamic_cast<CheatTextInputView*>(give->inputFields()[0]);
  auto* loud = dynamic_cast<CheatBooleanInputView*>(give->inputFields()[1]);
  ASSERT_TRUE(amount && loud);
  EXPECT_TRUE(loud->IsOn()) << "its default \"True\"";
  EXPECT_EQ(amount->_inputField->contentType, engine::InputField::ContentType::IntegerNumber);
  // The two inputs take sibling indices 0 and 1, so the button belongs at 2.
  EXPECT_EQ(give->_applyButton->transform()->GetSiblingIndex(), 2) << "the apply button comes last";

  // "amount" was declared without a default, so its field starts empty and the press must not
  // reach Give.
  give->_applyButton->Press();
  EXPECT_TRUE(ViewFixtureCheats::runs.empty()) << "an empty number field is not valid";
  amount->_inputField->set_text("25");
  loud->SetIsOn(false);
  give->_applyButton->Press();
  // Exactly one run is expected, and without " loud": the switch's value overrides the declared
  // default "True".
  EXPECT_EQ(ViewFixtureCheats::runs, (std::vector<std::string>{"give 25"}));
}

TEST_F(CheatScreenTest, AnEnumeratorLaysOutOneRunPerValueAndItsCopiesTakeOneInputFewer) {
  CheatPageView* page = OpenFixturePage();
  // The names come from "Set {0}" with each value of Levels filled in.
  auto* one = ViewOf<CheatOperationView>(page, "Set one");
  auto* two = ViewOf<CheatOperationView>(page, "Set two");
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->inputFields().size(), 1u) << "the level comes from the enumerated value";
  // With the level already bound, index 0 is the "times" input.
  dynamic_cast<CheatTextInputView*>(two->inputFields()[0])->_inputField->set_text("3");
  two->Execute();
  EXPECT_EQ(ViewFixtureCheats::runs, (std::vector<std::string>{"twox3"}));
}

TEST_F(CheatScreenTest, ASliderWithoutGetterAndAMissingPictureSayWhatIsWrong) {
  CheatPageView* page = OpenFixturePage();
  // Volume declares no dependency, so opening the page logs this error. The slider is still built
  // and still passes its value on, as the end of the test shows.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cheat slider Volume (id volume) missing getter method dependency!"));
  auto* picture = ViewOf<CheatImageGetterView>(page, "Picture");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->_errorText->text(), "Image \"Nope/missing\" not found!");
  EXPECT_TRUE(picture->_errorText->gameObject()->activeSelf());
  EXPECT_FALSE(picture->_image->gameObject()->activeSelf());
  auto* slider = ViewOf<CheatSliderView>(page, "Volume");
  // Setting the value is enough to run the entry; there is no apply step as with an operation.
  slider->_slider->set_value(40);
  EXPECT_EQ(ViewFixtureCheats::runs, (std::vector<std::string>{"volume 40"}));
}

TEST_F(CheatScreenTest, ThreeFingersOpenTheScreenAfterASecondAndOnlyOnce) {
  // Puts down or lifts fingers 0 to 2 at x = 100, 160 and 220 on one horizontal line.
  auto fingers = [](bool down) {
    for (int i = 0; i < 3; ++i) {
      engine::Vector2 p{100.0f + 60.0f * static_cast<float>(i), 100.0f};
      if (down) engine::Input::FeedFingerDown(i, p);
      else engine::Input::FeedFingerUp(i, p);
    }
  };
  fingers(true);
  rt.RunSeconds(0.8);
  fingers(false);
  // Together with the 0.8 s hold this makes 1.3 s, so a timer that kept counting after the release
  // would open the screen here.
  rt.RunSeconds(0.5);
  EXPECT_TRUE(shows.empty()) << "0.8 s is too short";
  EXPECT_FALSE(screen->IsActive());

  fingers(true);
  // Holds well beyond the one second needed; a gesture that fired repeatedly would add more than
  // one entry to shows.
  rt.RunSeconds(1.5);
  fingers(false);
  rt.RunFrames(2);
  EXPECT_EQ(shows, (std::vector<bool>{true}));
  EXPECT_TRUE(screen->IsActive());

  screen->_closeButton->Press();
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  // Each key state gets its own frame. The release in between is what lets the next key down count
  // as a new press.
  engine::Input::FeedKey(DefaultCheatViewActivator::DESKTOP_KEY, true);
  rt.RunFrames(1);
  engine::Input::FeedKey(DefaultCheatViewActivator::DESKTOP_KEY, false);
  rt.RunFrames(1);
  EXPECT_EQ(shows, (std::vector<bool>{true, false, true})) << "the desktop key opens it at once";
  engine::Input::FeedKey(DefaultCheatViewActivator::DESKTOP_KEY, true);
  rt.RunFrames(1);
  engine::Input::FeedKey(DefaultCheatViewActivator::DESKTOP_KEY, false);
  rt.RunFrames(1);
  EXPECT_EQ(shows, (std::vector<bool>{true, false, true, false})) << "and closes it again";
  EXPECT_FALSE(screen->IsActive());
}

// The press that closes the screen (its close control, or an entry that closes the panel) ends on
// the screen: it hides only once the finger is up, so the release never lands on the game.
TEST_F(CheatScreenTest, TheScreenHidesOnlyAfterThePressThatClosedItEnds) {
  screen->Show();
  engine::Input::FeedFingerDown(0, {640, 660});
  // Lets the input system take in the finger before the close is requested.
  rt.RunFrames(1);
  screen->_closeButton->Press();
  // Several frames pass with the finger still down, so a hide that was merely put off to the next
  // frame would show up here.
  rt.RunFrames(3);
  EXPECT_TRUE(screen->IsActive()) << "hidden under a finger still down";
  EXPECT_TRUE(screen->HidePending());
  engine::Input::FeedFingerUp(0, {640, 660});
  rt.RunFrames(2);
  EXPECT_FALSE(screen->IsActive());
  // Delaying the hide must still report it once, not once for the request and again for the actual
  // hiding.
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));

  screen->Show();
  screen->Hide();  // nothing down: at once
  EXPECT_FALSE(screen->IsActive());
}

}  // namespace
