// The consent decision end to end: the bundle core, its consent feature, the stored consent
// file and the geolocation service on a loopback server.
#include "src/Core.SDKBundleLite/SDKTestSupport.h"

#include "Core.SDKBundleLite/Impl/Popups/ConsentPopups.h"
#include "engine/core/Object.h"

namespace {

using namespace sdk_test;
using ZarvoSDK::ConsentData;
using ZarvoSDK::GDPRConsentPopup;
using ZarvoSDK::LawBehaviour;
using ZarvoSDK::SerializableConsentData;

// Returns null when no popup is open, so the tests use it both as a check and as a handle. It
// searches anew on each call, which matters because the popup destroys itself once it is
// validated.
GDPRConsentPopup* OpenConsentPopup() { return engine::Object::FindObjectOfType<GDPRConsentPopup>(); }

/// Each module's ConsentUpdate leaves its own line; they come in module order with `value`.
::testing::AssertionResult UpdatedInOrder(engine::CaptureLogSink& log, bool value) {
  // Two spellings of the same value are needed: the analytics and acquisition lines write
  // True/False, while the ads line writes true/false.
  const std::string v = value ? "True" : "False";
  // Each module gives two lines, "still here" and then its own consent line, so the list also
  // checks that one module is finished before the next begins.
  std::vector<std::string> lines = {
      "[ZvLog - DEBUG] Module Analytics is still here. No need to delete it",
      "[ZvLog - DEBUG] [AnalyticsModule] Consent is " + v + " before module Initialization.",
      "[ZvLog - DEBUG] Module AdsMediationModule is still here. No need to delete it",
      std::string("[ZvLog - DEBUG] [AppLovin stand-in] SetHasUserConsent(") + (value ? "true" : "false") + ")",
      "[ZvLog - DEBUG] Module Acquisition is still here. No need to delete it",
      "[ZvLog - INFOS] Acquisition Module : Consent is " + v + " before SDK Initialisation"};
  // Starting at -1 makes the first search begin at index 0.
  int at = -1;
  for (auto& l : lines) {
    // Searching from `at + 1` forces each line to come strictly after the one before it. Unrelated
    // lines may lie between them, so extra logging does not break the check.
    int i = log.IndexOf(l, at + 1);
    if (i < 0) return ::testing::AssertionFailure() << "missing after line " << at << ": " << l << "\n" << log.Dump();
    at = i;
  }
  return ::testing::AssertionSuccess();
}

// Adds nothing to the fixture. It gives these tests their own suite name and is the base of the
// two parameterised suites below.
class UserConsentFeatureTest : public SDKFixture {};

TEST_F(UserConsentFeatureTest, AForcedGrantGivesEveryModuleConsentInOrderAndStoresIt) {
  ZarvoSDK::ZarvoSDKCore* core = MakeCore();
  core->SetProtocol(&protocol);  // the normal start: in the same frame as the core's creation
  // No frame has run since SetProtocol, so a forced grant must be decided, passed to the modules
  // and saved before that call returns.
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  auto stored = StoredConsent();
  ASSERT_TRUE(stored);
  // The record reads law, status, module keys, module values. The keys and values are parallel
  // lists, so the three booleans belong to the three names in MODULES.
  EXPECT_EQ(*stored, (SerializableConsentData{"NONE", "OPTIN", MODULES, {true, true, true}}));
  EXPECT_FALSE(log->Contains("[ZvLog - INFOS] IP Geolocation request start..."));

  rt.Tick();  // the feature's first start merges the file: the same values
  EXPECT_EQ(core->userConsentFeature()->userData.consentStatus, ConsentData::Status::OPTIN);
}

TEST_F(UserConsentFeatureTest, TheOldVersionFlagGrantsAsAForcedGrantDoes) {
  // The flag has to be in the preferences before the core starts. With the forced grant switched
  // off below, it is the only thing left that can grant consent without a request.
  engine::PlayerPrefs::SetInt("sdkbundle_gdpr_agreement", 1);
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  core->SetProtocol(&protocol);
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"NONE", "OPTIN", MODULES, {true, true, true}}));
}

TEST_F(UserConsentFeatureTest, AForcedGdprLawShowsThePopupWithoutAskingTheServiceAndValidatingItGrantsAll) {
  // The server would answer NONE, the opposite of the forced law. If it were asked after all, the
  // request counter would show it.
  GeolocationServer server(200, R"({"law":"NONE"})");
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .forcedLaw = LawBehaviour::GDPR, .geolocationHost = server.host()});
  core->SetProtocol(&protocol);
  rt.Tick();
  EXPECT_EQ(server.requests, 0);
  GDPRConsentPopup* popup = OpenConsentPopup();
  ASSERT_TRUE(popup);
  // The game is told nothing while the popup is open; its notification comes with the user's
  // choice.
  EXPECT_EQ(protocol.accepted, 0);
  EXPECT_FALSE(log->Contains("[ZvLog - DEBUG] Module Analytics is still here. No need to delete it")) << "no module updated yet";

  // Stands for the user's press on the button. The notification, the module updates and the saved
  // file are all checked before another frame runs.
  popup->ValidateClick();
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"GDPR", "OPTIN", MODULES, {true, true, true}}));
  rt.Tick();
  EXPECT_FALSE(OpenConsentPopup()) << "the popup destroys itself";
}

// ---- the geolocation answers ----
struct Answer {
  // Also becomes the last part of the test's name, so it must be unique within the suite and hold
  // only characters GoogleTest accepts there.
  const char* name;
  int status;
  std::string body;
  // True makes the server keep the request open without answering, so only the request's own
  // time-out can end it.
  bool hold;
  // What follows, for a new user without a forced grant.
  bool popup;
  // How often the protocol must have been told by the end: 0 while the decision is still open, 1
  // once it is made.
  int accepted;
  std::optional<bool> modulesTo;  ///< every module's ConsentUpdate value, or none called
  // Compared as a whole with the file, including the cases that stay undecided or fail.
  SerializableConsentData stored;
  const char* logLine;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages;
// without it, it would fall back to the raw bytes of the struct.
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class GeolocationAnswer : public UserConsentFeatureTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(GeolocationAnswer, DecidesAsTheAnswerSays) {
  const Answer& a = GetParam();
  GeolocationServer server(a.status, a.body, a.hold);
  // The short time-out keeps the case without an answer from holding up the run. The cases that do
  // get an answer must finish within it too.
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .geolocationHost = server.host(), .geolocationTimeout = 1});
  core->SetProtocol(&protocol);
  // The request is started inside SetProtocol, before any frame has run.
  ASSERT_TRUE(log->Contains("[ZvLog - INFOS] IP Geolocation request start..."));

  // The frame loop goes on while the request is out: count frames until the answer is handled.
  int frames = 0;
  // The condition is evaluated repeatedly while frames run, and `frames` counts those evaluations.
  // A final count above 1 therefore means that the first look found no answer yet.
  ASSERT_TRUE(TickUntil([&] {
    ++frames;
    return log->Contains("[ZvLog - INFOS] IP Geolocation request succeed with law: ") || log->IndexOf("[ZvLog - WARNING] Can't get Geolocation from server") >= 0 ||
           [&] {
             // Accepts any request line except the start line, which shares the same prefix. This
             // way a failure ends the wait whatever reason it gives, and the exact text is checked
             // afterwards against the case.
             for (auto& l : log->lines)
               if (l.text.rfind("[ZvLog - INFOS] IP Geolocation request", 0) == 0 && l.text.find("start") == std::string::npos) return true;
             return false;
           }();
  })) << log->Dump();
  // One more frame runs before the results are read, so they are checked after the frame that
  // handled the answer.
  rt.Tick();
  EXPECT_GT(frames, 1) << "the answer comes in a later frame";
  EXPECT_TRUE(log->Contains(a.logLine)) << log->Dump();
  EXPECT_EQ(OpenConsentPopup() != nullptr, a.popup);
  EXPECT_EQ(protocol.accepted, a.accepted);
  // Without an expected value no module may have been updated. Looking for the analytics line is
  // enough, because analytics comes first in module order.
  if (a.modulesTo) EXPECT_TRUE(UpdatedInOrder(*log, *a.modulesTo));
  else EXPECT_FALSE(log->Contains("[ZvLog - DEBUG] Module Analytics is still here. No need to delete it"));
  auto stored = StoredConsent();
  // A file must exist in each case, even when the popup is still waiting or the request failed.
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, a.stored);
}

// One value for each entry of MODULES, in the same order; a module added there needs a value here
// as well.
const std::vector<bool> NONE_GRANTED = {false, false, false};
const std::vector<bool> ALL_GRANTED = {true, true, true};

// A failed request leaves the law empty and the status UNKNOWN, yet the modules are updated with
// false and the game is told once, so it can go on. The size in the several-megabyte case is
// exact: 21 bytes before the padding, 4 << 20 = 4194304 bytes of padding and 2 closing bytes make
// 4194327. Changing the body's text changes that number in the expected line.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeolocationAnswer,
    ::testing::Values(
        // The law is saved at once, the popup waits for the user.
        Answer{"gdpr", 200, R"({"law":"GDPR"})", false, true, 0, std::nullopt, {"GDPR", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] Law detected with Geolocation : GDPR"},
        // A managed law whose popup is not connected: undecided for this run.
        Answer{"ccpa", 200, R"({"law":"CCPA"})", false, false, 0, std::nullopt, {"CCPA", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] Law CCPAConsentLaw is managed in Bundle"},
        Answer{"none", 200, R"({"law":"NONE"})", false, false, 1, true, {"NONE", "OPTIN", MODULES, ALL_GRANTED},
               "[ZvLog - DEBUG] No Law concerned for this user"},
        // A law the bundle does not manage: applied as it stands (nothing granted).
        Answer{"unknownLaw", 200, R"({"law":"LGPD"})", false, false, 1, false, {"LGPD", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] Law detected with Geolocation : LGPD"},
        Answer{"http500", 500, "oops", false, false, 1, false, {"", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] IP Geolocation request failed: HTTP/1.1 500 Internal Server Error"},
        Answer{"notJson", 200, "<html>law: GDPR</html>", false, false, 1, false, {"", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] IP Geolocation request failed: answer is not a JSON object"},
        Answer{"lawNotText", 200, R"({"law":1})", false, false, 1, false, {"", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] IP Geolocation request failed: answer has no text member \"law\""},
        Answer{"severalMegabytes", 200, "{\"law\":\"GDPR\",\"pad\":\"" + std::string(4 << 20, 'x') + "\"}", false, false, 1, false,
               {"", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] IP Geolocation request failed: answer of 4194327 bytes is larger than 16384"},
        // No answer at all: the request's time-out ends it; the game never waited.
        Answer{"noAnswer", 200, "", true, false, 1, false, {"", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - WARNING] Can't get Geolocation from server"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserConsentFeatureTest, GdprAnswerThenValidatingThePopupGrantsEveryModule) {
  GeolocationServer server(200, R"({"law":"GDPR"})");
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .geolocationHost = server.host()});
  core->SetProtocol(&protocol);
  // The popup can only appear once the answer has arrived, so the test waits for the popup itself
  // and not for a fixed number of frames.
  ASSERT_TRUE(TickUntil([] { return OpenConsentPopup() != nullptr; }));
  rt.Tick();
  // The popup is looked up again after the frame, so no pointer is carried across it.
  OpenConsentPopup()->ValidateClick();
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"GDPR", "OPTIN", MODULES, {true, true, true}}));
}

TEST_F(UserConsentFeatureTest, AUserWhoAnsweredBeforeIsNotAskedAgain) {
  // The stored answer is merged before the geolocation answer arrives; the detected law then
  // replaces the stored one and the stored status decides.
  StoreConsent({"GDPR", "OPTOUT", MODULES, {true, false, true}});
  GeolocationServer server(200, R"({"law":"GDPR"})");
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .geolocationHost = server.host()});
  core->SetProtocol(&protocol);
  // Waits for the notification to the game, since the stored answer lets the decision finish
  // without a popup.
  ASSERT_TRUE(TickUntil([&] { return protocol.accepted > 0; })) << log->Dump();
  EXPECT_FALSE(OpenConsentPopup());
  // The ads module's stored value is false while the other two are true. Seeing false here shows
  // that modules get their own stored consent and not one common value.
  EXPECT_TRUE(log->Contains("[ZvLog - DEBUG] [AppLovin stand-in] SetHasUserConsent(false)"));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"GDPR", "OPTOUT", MODULES, {true, false, true}}));
}

TEST_F(UserConsentFeatureTest, AStoredModuleThatIsGoneDisappearsFromTheNextFile) {
  // The retired module is the only one with false, in the second place. If its key were removed
  // but not its value, the remaining values would shift to true, false, true, and the comparison
  // at the end would fail.
  StoreConsent({"NONE", "OPTIN", {"Analytics", "Retired", "AdsMediationModule", "Acquisition"}, {true, false, true, true}});
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  rt.Tick();  // the first start merges the file
  core->SetProtocol(&protocol);
  EXPECT_TRUE(InOrder({"[ZvLog - DEBUG] Module Retired got removed. Need to delete it from SaveFile and userData",
                       "[ZvLog - DEBUG] Remove Retired from user_data",
                       "[ZvLog - INFOS] Module list changed. Need to update UserData with updated Dictionary"}));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"NONE", "OPTIN", MODULES, {true, true, true}}));
}

TEST_F(UserConsentFeatureTest, KeysAndValuesOfDifferentLengthsGiveLawAndStatusButNoModuleConsent) {
  // Three keys against two values: the lists are paired by position, so with unequal lengths none
  // of the pairs is used.
  StoreConsent({"GDPR", "OPTIN", MODULES, {true, true}});
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  rt.Tick();
  const ConsentData& d = core->userConsentFeature()->userData;
  EXPECT_EQ(d.applicableLaw, "GDPR");
  EXPECT_EQ(d.consentStatus, ConsentData::Status::OPTIN);
  // Even the first two modules, which do have a value of true in the file, must read as not
  // granted.
  for (auto& m : MODULES) EXPECT_EQ(d.GetModuleConsent(m), false) << m;
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[ZvLog - WARNING] ConsentFileManager.LoadConsent: 3 keys but 2 values; module consents not taken"));
}

struct Damaged {
  const char* name;
  // The raw content of the file. It may be empty or hold zero bytes, so its length counts and not
  // a terminator.
  std::string bytes;
};
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

class DamagedConsentFile : public UserConsentFeatureTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedConsentFile, LeavesTheDefaultsKeepsTheBytesAndIsReplacedByTheNextSave) {
  // The path comes from the file manager itself, so the damaged bytes land exactly where the core
  // will look for them.
  const std::string path = ZarvoSDK::ConsentFileManager::FilePath();
  // Written as raw bytes and before the core exists, so that the load in the first frame meets the
  // malformed content.
  ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(path, GetParam().bytes));
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  rt.Tick();
  const ConsentData& d = core->userConsentFeature()->userData;
  EXPECT_EQ(d.applicableLaw, "");
  EXPECT_EQ(d.consentStatus, ConsentData::Status::UNKNOWN);
  bool logged = false;
  // Only the beginning of the line is compared, because the reason after it differs from case to
  // case.
  for (auto& l : log->lines) logged |= l.text.rfind("[ZvLog - WARNING] ConsentFileManager.LoadConsent: consent file refused: ", 0) == 0;
  EXPECT_TRUE(logged) << log->Dump();
  // An empty file has no bytes worth keeping, so the copy is only required for the other cases.
  if (!GetParam().bytes.empty()) {
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
  }
  core->SetProtocol(&protocol);  // no law: the (refused) geolocation request fails, then saves
  ASSERT_TRUE(TickUntil([&] { return protocol.accepted > 0; }));
  EXPECT_TRUE(StoredConsent());
}

// The text case is well-formed JSON but not a consent record, the cut one keeps at most the first
// 80 bytes of a valid record, and the oversized one is 10 bytes past the limit.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedConsentFile,
                         ::testing::Values(Damaged{"empty", ""}, Damaged{"text", "{\"law\":\"NONE\"}"},
                                           Damaged{"cutShort", ZarvoSDK::WriteConsentRecord({"NONE", "OPTIN", MODULES, {true, true, true}}).substr(0, 80)},
                                           Damaged{"oversized", std::string(ZarvoSDK::MAX_CONSENT_FILE_BYTES + 10, '\0')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserConsentFeatureTest, AnUnknownStoredStatusTakesTheLawOnly) {
  // Everything in this record is acceptable except the letter case of the status.
  StoreConsent({"GDPR", "optin", MODULES, {true, true, true}});
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  rt.Tick();
  const ConsentData& d = core->userConsentFeature()->userData;
  EXPECT_EQ(d.applicableLaw, "GDPR");
  EXPECT_EQ(d.consentStatus, ConsentData::Status::UNKNOWN) << "the match is exact and case-sensitive";
  // The file says true for this module, but its consents are not taken when the status is not
  // recognised.
  EXPECT_EQ(d.GetModuleConsent("Analytics"), false);
}

TEST_F(UserConsentFeatureTest, OptOutWithoutALawClassDoesNothingAndWithNoneNothingEither) {
  ZarvoSDK::ZarvoSDKCore* core = MakeCore();  // law NONE
  core->SetProtocol(&protocol);
  core->TriggerOptOut();
  // Gives a popup a frame in which to appear before the test looks for one.
  rt.Tick();
  EXPECT_FALSE(engine::Object::FindObjectOfType<ZarvoSDK::GDPROptOutPopup>());
}

}  // namespace
