// The consent popups from their templates: the two switches gate the validate button, the
// panel's width scales the canvas, the opt-out rows follow the module consents, and the
// privacy link opens only web addresses.
#include "src/Core.SDKBundleLite/SDKTestSupport.h"

#include "Core.SDKBundleLite/Impl/Popups/ConsentPopups.h"
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentLaw.h"
#include "engine/core/Application.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace sdk_test;
using ZarvoSDK::ConsentData;
using ZarvoSDK::GDPRConsentPopup;
using ZarvoSDK::GDPROptOutPopup;
using ZarvoSDK::ModuleConsents;

// Opens the GDPR popups through GDPRConsentLaw, works their controls as a player would, and checks
// the widgets and the answer handed back. Where the answer matters, the callback from Record is
// set on the law before the popup is shown; it appends to answers and statuses together, so equal
// indexes belong to one answer. A tick after opening runs the popup's first start, which sets up
// the switches and opt-out rows. The last two tests cover opening the privacy address, in headless
// mode and through a real child process.
class ConsentPopupsTest : public SDKFixture {
 protected:
  // The callback captures the fixture, so it may be called only while the test object lives.
  ZarvoSDK::ConsentsUpdatedCallback Record() {
    return [this](const ModuleConsents& c, ConsentData::Status s) {
      answers.push_back(c);
      statuses.push_back(s);
    };
  }
  std::vector<ModuleConsents> answers;
  std::vector<ConsentData::Status> statuses;
};

// Tells the button's look by its sprite path: any sprite other than the ok one counts as "grey",
// and a missing image or sprite as "none".
const char* SpriteName(engine::Button* b) {
  auto* image = b->GetComponent<engine::Image>();
  if (!image || !image->sprite) return "none";
  return image->sprite->resourcePath() == "UserConsent/GDPR/btn_gdpr_ok" ? "ok" : "grey";
}

TEST_F(ConsentPopupsTest, BothSwitchesMustBeOnBeforeTheUserCanValidateAndTheAnswerIsFullConsent) {
  ZarvoSDK::GDPRConsentLaw law;
  law.SetCallback(Record());
  // The mixed starting consents show that accepting does not hand them back: the answer below has
  // all three modules on.
  law.DisplayConsentPopup(ModuleConsents{{"Analytics", false}, {"AdsMediationModule", true}, {"Acquisition", false}});
  GDPRConsentPopup* popup = engine::Object::FindObjectOfType<GDPRConsentPopup>();
  ASSERT_TRUE(popup);
  rt.Tick();  // first start
  EXPECT_FALSE(popup->validateBtn->interactable());
  EXPECT_EQ(popup->warningText->color().a, 1.0f);

  popup->confirmSwitch->Press();
  EXPECT_EQ(popup->confirmSlider->value(), 1.0f);
  EXPECT_EQ(popup->confirmSliderFill->fillAmount(), 1.0f);
  EXPECT_FALSE(popup->validateBtn->interactable()) << "one switch is not enough";
  EXPECT_STREQ(SpriteName(popup->validateBtn), "grey");

  popup->consentSwitch->Press();
  EXPECT_TRUE(popup->validateBtn->interactable());
  // The warning is hidden by its alpha, 1 while validation is blocked and 0 once both switches are
  // on.
  EXPECT_EQ(popup->warningText->color().a, 0.0f);
  EXPECT_STREQ(SpriteName(popup->validateBtn), "ok");

  popup->validateBtn->Press();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(statuses[0], ConsentData::Status::OPTIN);
  EXPECT_EQ(answers[0], (ModuleConsents{{"Analytics", true}, {"AdsMediationModule", true}, {"Acquisition", true}}));
  // No frame has run since the first press, so the popup still exists and can be pressed again; it
  // is gone after the next tick.
  popup->validateBtn->Press();
  EXPECT_EQ(answers.size(), 1u) << "answers once";
  rt.Tick();
  EXPECT_FALSE(engine::Object::FindObjectOfType<GDPRConsentPopup>());
}

TEST_F(ConsentPopupsTest, APanelNarrowerThanTheReferenceScalesTheCanvas) {
  ZarvoSDK::GDPRConsentLaw law;
  law.DisplayConsentPopup({});
  GDPRConsentPopup* popup = engine::Object::FindObjectOfType<GDPRConsentPopup>();
  ASSERT_TRUE(popup);
  // The width is narrowed before the first tick, because the popup fits its canvas to the panel as
  // the frame runs. The height is kept.
  popup->popupTransform->set_sizeDelta(engine::Vector2(750, popup->popupTransform->sizeDelta().y));
  rt.Tick();
  EXPECT_EQ(popup->canvasScaler->referenceResolution, engine::Vector2(1125, 3000));
}

TEST_F(ConsentPopupsTest, OptOutRowsFollowTheConsentsAndTheAnswerIsTheRowsWithOptOut) {
  ZarvoSDK::GDPRConsentLaw law;
  law.SetCallback(Record());
  // A module the game has no player-facing name for shows its identifier.
  EXPECT_TRUE(law.DisplayOptOutPopup(
      ModuleConsents{{"Analytics", true}, {"AdsMediationModule", true}, {"Acquisition", false}, {"Leaderboards", true}}));
  GDPROptOutPopup* popup = engine::Object::FindObjectOfType<GDPROptOutPopup>();
  ASSERT_TRUE(popup);
  rt.Tick();
  ASSERT_EQ(popup->sliderZone->childCount(), 4);
  std::vector<std::string> names;
  std::vector<float> values;
  // Rows are read in child order, which matches the order of the consents passed in; a slider
  // value of 1 means on and 0 off.
  for (int i = 0; i < 4; ++i) {
    auto* row = popup->sliderZone->GetChild(i)->gameObject()->GetComponent<ZarvoSDK::ConsentSliderController>();
    names.push_back(row->moduleName->text());
    values.push_back(row->GetSliderValue());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Analytics", "Personalised ads", "Install attribution", "Leaderboards"}));
  EXPECT_EQ(values, (std::vector<float>{1, 1, 0, 1}));
  // sliderList is keyed by module identifier, not by the label on the row: "AdsMediationModule" is
  // the key of the row labelled "Personalised ads".
  popup->sliderList["Analytics"]->consentSwitch->Press();
  popup->validateBtn->Press();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(statuses[0], ConsentData::Status::OPTOUT);
  // Rows the player did not touch come back as they were given, so only Analytics differs from the
  // input.
  EXPECT_EQ(answers[0], (ModuleConsents{{"Analytics", false}, {"AdsMediationModule", true}, {"Acquisition", false}, {"Leaderboards", true}}));
}

TEST_F(ConsentPopupsTest, EachOptOutRowShowsItsStateAsTheConsentSwitchesDo) {
  // Green fill while on, the grey track alone while off, as the consent popup's switches.
  ZarvoSDK::GDPRConsentLaw law;
  law.DisplayOptOutPopup(ModuleConsents{{"Analytics", true}, {"AdsMediationModule", false}});
  GDPROptOutPopup* popup = engine::Object::FindObjectOfType<GDPROptOutPopup>();
  ASSERT_TRUE(popup);
  rt.Tick();
  // Gives -1 when the row or its fill image is missing, a value that matches neither 0 nor 1 and
  // so fails either check. Looking up an unknown module inserts a null row, hence the test on row.
  auto fill = [&](const char* module) {
    ZarvoSDK::ConsentSliderController* row = popup->sliderList[module];
    return row && row->consentSliderFill ? row->consentSliderFill->fillAmount() : -1.0f;
  };
  EXPECT_EQ(fill("Analytics"), 1.0f);
  EXPECT_EQ(fill("AdsMediationModule"), 0.0f);
  popup->sliderList["Analytics"]->consentSwitch->Press();
  popup->sliderList["AdsMediationModule"]->consentSwitch->Press();
  EXPECT_EQ(fill("Analytics"), 0.0f);
  EXPECT_EQ(fill("AdsMediationModule"), 1.0f);
  // Setting the value from code has to move the fill as well, not just a press on the switch.
  popup->sliderList["AdsMediationModule"]->SetSliderValue(false);
  EXPECT_EQ(fill("AdsMediationModule"), 0.0f);
}

TEST_F(ConsentPopupsTest, ThePrivacyLinkOpensItsWebAddressAndNothingElseIsOpened) {
  // The headless flag is shared by the whole process, so it is put back at the end for the tests
  // that follow.
  const bool wasHeadless = engine::Application::isHeadless();
  engine::Application::SetHeadless(true);  // a headless run records the address instead of starting a browser
  ZarvoSDK::GDPRConsentLaw law;
  law.privacyPolicyHost = "https://privacy.snackora.example";
  law.DisplayConsentPopup({});
  GDPRConsentPopup* popup = engine::Object::FindObjectOfType<GDPRConsentPopup>();
  ASSERT_TRUE(popup);
  popup->privatePolicyLink->Press();
  EXPECT_EQ(engine::Application::lastOpenedURL(), "https://privacy.snackora.example/en/privacy_policy");
  // Refused here are schemes other than http and https, a space or line break inside an address,
  // and text that a command would read as an option.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://x\n--help", "-h"}) {
    EXPECT_FALSE(ZarvoSDK::OpenInBrowser(url)) << url;
  }
  // The recorded address is still the one from the link, so a refused address leaves no trace.
  EXPECT_EQ(engine::Application::lastOpenedURL(), "https://privacy.snackora.example/en/privacy_policy");
  engine::Application::SetHeadless(wasHeadless);
}

// On the desktop the address goes to xdg-open as its one argument, with no shell between: a
// stand-in xdg-open first on PATH writes down what it was given.
TEST_F(ConsentPopupsTest, OnTheDesktopXdgOpenGetsTheAddressAsItsOneArgument) {
  const bool wasHeadless = engine::Application::isHeadless();
  engine::Application::SetHeadless(false);
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("snackora-xdg-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path out = dir / "args.txt";
  {
    // The script writes the argument count and then each argument, all followed by "|", so a
    // single argument x gives "1|x|". It writes to args.tmp and renames that, so args.txt never
    // appears half written.
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << (dir / "args.tmp").string() << "'\nmv '" << (dir / "args.tmp").string()
           << "' '" << out.string() << "'\n";
  }
  // Without the execute permission the search along PATH would not run this script.
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied at once, since the pointer from getenv may no longer be valid after setenv.
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

  // The semicolon, ${IFS}, & and $(id) would be split or expanded by a shell; arriving unchanged,
  // they show that none took part.
  const std::string url = "https://privacy.snackora.example/en/privacy_policy?a=1;touch${IFS}/tmp/x&b=$(id)";
  EXPECT_TRUE(ZarvoSDK::OpenInBrowser(url));
  // The script runs in a process of its own, so its result is polled for, up to 500 times 10 ms,
  // or five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(10ms);
  std::ifstream in(out);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|" + url + "|");

  ::setenv("PATH", savedPath.c_str(), 1);
  std::filesystem::remove_all(dir);
  engine::Application::SetHeadless(wasHeadless);
}

}  // namespace
