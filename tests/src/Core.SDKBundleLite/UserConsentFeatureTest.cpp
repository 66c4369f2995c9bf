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

// Gives the index of the first log line that begins with `prefix`, or -1. The position can be
// compared with one from `IndexOf`, which is how DamagedFileAtAStart proves that the read came
// before the save.
int FirstLineStartingWith(const engine::CaptureLogSink& log, std::string_view prefix) {
  // `rfind` with position 0 tries the match at the start of the text only, so a prefix further
  // inside a line does not count.
  for (size_t i = 0; i < log.lines.size(); ++i)
    if (log.lines[i].text.rfind(prefix, 0) == 0) return int(i);
  return -1;
}

// Looks the popup up afresh at each call. Tests should call it again after a tick rather than keep
// the pointer, because a validated popup is gone one frame later.
GDPRConsentPopup* OpenConsentPopup() { return engine::Object::FindObjectOfType<GDPRConsentPopup>(); }

/// Each module's ConsentUpdate leaves its own line; they come in module order with `value`.
::testing::AssertionResult UpdatedInOrder(engine::CaptureLogSink& log, bool value) {
  // The log spells the same value in two ways: "True"/"False" in the Analytics and Acquisition
  // lines, "true"/"false" in the SetHasUserConsent line.
  const std::string v = value ? "True" : "False";
  std::vector<std::string> lines = {
      "[ZvLog - DEBUG] Module Analytics is still here. No need to delete it",
      "[ZvLog - DEBUG] [AnalyticsModule] Consent is " + v + " before module Initialization.",
      "[ZvLog - DEBUG] Module AdsMediationModule is still here. No need to delete it",
      std::string("[ZvLog - DEBUG] [AppLovin stand-in] SetHasUserConsent(") + (value ? "true" : "false") + ")",
      "[ZvLog - DEBUG] Module Acquisition is still here. No need to delete it",
      "[ZvLog - INFOS] Acquisition Module : Consent is " + v + " before SDK Initialisation"};
  int at = -1;
  for (auto& l : lines) {
    int i = log.IndexOf(l, at + 1);
    // The failure names the last matched position. "missing after line -1" therefore means that
    // not even the first expected line was found.
    if (i < 0) return ::testing::AssertionFailure() << "missing after line " << at << ": " << l << "\n" << log.Dump();
    at = i;
  }
  return ::testing::AssertionSuccess();
}

// Adds nothing to SDKFixture. It names the suite and is the common base of the parameterized
// fixtures below.
class UserConsentFeatureTest : public SDKFixture {};

// Covers the grant that comes from the configuration: `MakeCore()` without settings forces it, so
// neither the geolocation service nor a popup takes part.
TEST_F(UserConsentFeatureTest, AForcedGrantGivesEveryModuleConsentInOrderAndStoresIt) {
  ZarvoSDK::ZarvoSDKCore* core = MakeCore();
  core->SetProtocol(&protocol);  // the normal start: in the same frame as the core's creation
  // Checked before any tick: the decision and the save must both be finished when `SetProtocol`
  // returns.
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  auto stored = StoredConsent();
  // Stops the test here if no record can be read, since the next line dereferences it.
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, (SerializableConsentData{"NONE", "OPTIN", MODULES, {true, true, true}}));
  EXPECT_FALSE(log->Contains("[ZvLog - INFOS] IP Geolocation request start..."));

  // The feature's first frame comes after the decision and must not put the user data back to an
  // undecided state.
  rt.Tick();
  EXPECT_EQ(core->userConsentFeature()->userData.consentStatus, ConsentData::Status::OPTIN);
}

TEST_F(UserConsentFeatureTest, TheOldVersionFlagGrantsAsAForcedGrantDoes) {
  // Set before the core is made, with the configured grant switched off, so the consent seen below
  // cannot come from the configuration.
  engine::PlayerPrefs::SetInt("sdkbundle_gdpr_agreement", 1);
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  core->SetProtocol(&protocol);
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"NONE", "OPTIN", MODULES, {true, true, true}}));
}

TEST_F(UserConsentFeatureTest, AForcedGdprLawShowsThePopupWithoutAskingTheServiceAndValidatingItGrantsAll) {
  // The server would answer NONE, which grants without a popup. The open popup and the zero
  // requests below thus show that the forced law was used and the service left alone.
  GeolocationServer server(200, R"({"law":"NONE"})");
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .forcedLaw = LawBehaviour::GDPR, .geolocationHost = server.host()});
  core->SetProtocol(&protocol);
  rt.Tick();
  EXPECT_EQ(server.requests, 0);
  GDPRConsentPopup* popup = OpenConsentPopup();
  ASSERT_TRUE(popup);
  // While the popup waits, the protocol has not been told to go on.
  EXPECT_EQ(protocol.accepted, 0);
  EXPECT_FALSE(log->Contains("[ZvLog - DEBUG] Module Analytics is still here. No need to delete it")) << "no module updated yet";

  // The click decides synchronously: the acceptance, the module updates and the stored file are
  // all checked before the next tick.
  popup->ValidateClick();
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"GDPR", "OPTIN", MODULES, {true, true, true}}));
  rt.Tick();
  // Needs the tick above, as the popup goes away in a later frame than the click.
  EXPECT_FALSE(OpenConsentPopup()) << "the popup destroys itself";
}

// ---- the geolocation answers ----
struct Answer {
  // Also becomes the last part of the test's name, so it must be unique among the rows and hold
  // only letters, digits or underscores.
  const char* name;
  int status;
  std::string body;
  // Passed to the server. Only the noAnswer row sets it, where the request has to end by its
  // time-out.
  bool hold;
  // What follows, for a new user without a forced grant.
  bool popup;
  // Expected number of acceptances: 0 where the decision stays open (gdpr, ccpa), 1 where the
  // start goes on, even after a failed request.
  int accepted;
  std::optional<bool> modulesTo;  ///< every module's ConsentUpdate value, or none called
  SerializableConsentData stored;
  const char* logLine;
  // Has a default so that rows can leave it out; only severalMegabytesInPieces sends its body
  // without an announced length.
  bool chunked = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of the object.
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

// Uses WithParamInterface rather than TestWithParam because the fixture already derives from the
// GoogleTest base class, which must not be inherited twice.
class GeolocationAnswer : public UserConsentFeatureTest, public ::testing::WithParamInterface<Answer> {};

// Runs one answer from the request to the stored file. The request must start inside
// `SetProtocol`, its end is awaited by ticking, and then the popup, the acceptances, the module
// updates and the file are compared with the row.
TEST_P(GeolocationAnswer, DecidesAsTheAnswerSays) {
  const Answer& a = GetParam();
  GeolocationServer server(a.status, a.body, a.hold, a.chunked);
  // The short time-out keeps the noAnswer row from holding up the run.
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .geolocationHost = server.host(), .geolocationTimeout = 1});
  core->SetProtocol(&protocol);
  ASSERT_TRUE(log->Contains("[ZvLog - INFOS] IP Geolocation request start..."));

  // The frame loop goes on while the request is out: count frames until the answer is handled.
  int frames = 0;
  // The wait ends on any of three signs: the success line, the warning that no answer came, or any
  // other request line that is not the start line.
  ASSERT_TRUE(TickUntil([&] {
    // Counts how often the condition was evaluated. A final value above 1 means the answer had not
    // been handled at the first look.
    ++frames;
    return log->Contains("[ZvLog - INFOS] IP Geolocation request succeed with law: ") || log->IndexOf("[ZvLog - WARNING] Can't get Geolocation from server") >= 0 ||
           [&] {
             // Catches the failures, whose texts differ by reason: "request failed: HTTP/1.1 500
             // ..." matches, while "request start..." is skipped because it contains "start".
             for (auto& l : log->lines)
               if (l.text.rfind("[ZvLog - INFOS] IP Geolocation request", 0) == 0 && l.text.find("start") == std::string::npos) return true;
             return false;
           }();
  })) << log->Dump();
  // One more frame, so that whatever the answer set off can show before the checks.
  rt.Tick();
  EXPECT_GT(frames, 1) << "the answer comes in a later frame";
  EXPECT_TRUE(log->Contains(a.logLine)) << log->Dump();
  EXPECT_EQ(OpenConsentPopup() != nullptr, a.popup);
  EXPECT_EQ(protocol.accepted, a.accepted);
  // Tests whether a value is present, not what it is: `modulesTo` = false still takes this branch
  // and expects every module to be updated with a refusal. Only nullopt expects no update at all.
  if (a.modulesTo) EXPECT_TRUE(UpdatedInOrder(*log, *a.modulesTo));
  else EXPECT_FALSE(log->Contains("[ZvLog - DEBUG] Module Analytics is still here. No need to delete it"));
  // A file is expected in every row. After a failed request it holds an empty law, the status
  // UNKNOWN and no grants.
  auto stored = StoredConsent();
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, a.stored);
}

// One entry for each of the three MODULES; with a different count the expected records would have
// uneven lists.
const std::vector<bool> NONE_GRANTED = {false, false, false};
const std::vector<bool> ALL_GRANTED = {true, true, true};

// The size in the severalMegabytes line is the whole body: 4 << 20 = 4194304 pad characters, plus
// 21 characters before the pad and 2 after it, gives 4194327. A change to the JSON around the pad
// changes this number too. The chunked row cannot know its total, so its line says "more than
// 16384" instead.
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
        // Without an announced length the reading stops at the limit.
        Answer{"severalMegabytesInPieces", 200, "{\"law\":\"GDPR\",\"pad\":\"" + std::string(4 << 20, 'x') + "\"}", false, false, 1, false,
               {"", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - INFOS] IP Geolocation request failed: answer of more than 16384 bytes is larger than 16384", true},
        // No answer at all: the request's time-out ends it; the game never waited.
        Answer{"noAnswer", 200, "", true, false, 1, false, {"", "UNKNOWN", MODULES, NONE_GRANTED},
               "[ZvLog - WARNING] Can't get Geolocation from server"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserConsentFeatureTest, GdprAnswerThenValidatingThePopupGrantsEveryModule) {
  GeolocationServer server(200, R"({"law":"GDPR"})");
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .geolocationHost = server.host()});
  core->SetProtocol(&protocol);
  // Waits for the popup itself, since the law comes from the service here and the popup cannot be
  // there when `SetProtocol` returns.
  ASSERT_TRUE(TickUntil([] { return OpenConsentPopup() != nullptr; }));
  rt.Tick();
  OpenConsentPopup()->ValidateClick();
  EXPECT_EQ(protocol.accepted, 1);
  EXPECT_TRUE(UpdatedInOrder(*log, true));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"GDPR", "OPTIN", MODULES, {true, true, true}}));
}

// A stored law is used as it stands: the service is not asked again, and the stored status and
// module consents decide in the frame the bundle is made.
TEST_F(UserConsentFeatureTest, AUserWhoAnsweredBeforeIsNotAskedAgain) {
  // The mixed module values matter: they agree with neither a grant nor a refusal for all, so
  // finding them unchanged at the end shows that each stored value was used as it was.
  StoreConsent({"GDPR", "OPTOUT", MODULES, {true, false, true}});
  GeolocationServer server(200, R"({"law":"GDPR"})");
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false, .geolocationHost = server.host()});
  core->SetProtocol(&protocol);
  EXPECT_EQ(protocol.accepted, 1) << log->Dump();
  rt.Tick();
  EXPECT_FALSE(OpenConsentPopup());
  EXPECT_EQ(server.requests, 0);
  EXPECT_FALSE(log->Contains("[ZvLog - INFOS] IP Geolocation request start..."));
  // AdsMediationModule is the second module and its stored value is false. `UpdatedInOrder` cannot
  // be used here, as it expects one value for all modules.
  EXPECT_TRUE(log->Contains("[ZvLog - DEBUG] [AppLovin stand-in] SetHasUserConsent(false)"));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"GDPR", "OPTOUT", MODULES, {true, false, true}}));
}

// What a start does with a stored file, by the start's settings: the stored decision holds unless
// the configuration grants everything, or a test law other than the stored one is imposed.
struct StoredAtAStart {
  // The name does more than label the row: the test compares it with "otherTestLaw" to decide
  // whether the imposed-law line must be logged.
  const char* name;
  SerializableConsentData stored;
  // Rows leave `geolocationHost` out, because the test overwrites it with the address of its own
  // server.
  CoreSettings settings;
  bool popup;
  SerializableConsentData after;  ///< the file after the start (unchanged while a popup waits)
};
void PrintTo(const StoredAtAStart& c, std::ostream* os) { *os << c.name; }

class StoredConsentAtAStart : public UserConsentFeatureTest, public ::testing::WithParamInterface<StoredAtAStart> {};

// Each row has a stored law, so none may reach the service, although a server that would answer
// GDPR is running. The start then either opens a popup or accepts at once, never both.
TEST_P(StoredConsentAtAStart, DecidesAsTheSettingsSay) {
  const StoredAtAStart& c = GetParam();
  StoreConsent(c.stored);
  GeolocationServer server(200, R"({"law":"GDPR"})");
  // The parameter is const and shared, so the host is set on a copy.
  CoreSettings settings = c.settings;
  settings.geolocationHost = server.host();
  ZarvoSDK::ZarvoSDKCore* core = MakeCore(settings);
  core->SetProtocol(&protocol);
  rt.Tick();
  EXPECT_EQ(server.requests, 0);
  EXPECT_EQ(OpenConsentPopup() != nullptr, c.popup) << log->Dump();
  EXPECT_EQ(protocol.accepted, c.popup ? 0 : 1);
  // Compares two booleans, so the line must be present in the otherTestLaw row and absent in all
  // the others.
  EXPECT_EQ(log->Contains("[ZvLog - INFOS] Law GDPR imposed for testing: the stored decision under law NONE does not count"),
            std::string(c.name) == "otherTestLaw");
  EXPECT_EQ(*StoredConsent(), c.after);
}

// Empty settings, as in forcedGrant, leave the configured grant on, and it overwrites even a
// stored OPTOUT. In unansweredGdpr the law is known but the status is UNKNOWN, so the popup opens
// again without a new request.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredConsentAtAStart,
    ::testing::Values(
        StoredAtAStart{"sameTestLaw", {"GDPR", "OPTOUT", MODULES, {false, true, true}}, {.forceGrantConsent = false, .forcedLaw = LawBehaviour::GDPR},
                       false, {"GDPR", "OPTOUT", MODULES, {false, true, true}}},
        StoredAtAStart{"otherTestLaw", {"NONE", "OPTIN", MODULES, {true, true, true}}, {.forceGrantConsent = false, .forcedLaw = LawBehaviour::GDPR},
                       true, {"NONE", "OPTIN", MODULES, {true, true, true}}},
        StoredAtAStart{"storedNone", {"NONE", "OPTIN", MODULES, {true, true, true}}, {.forceGrantConsent = false}, false,
                       {"NONE", "OPTIN", MODULES, {true, true, true}}},
        StoredAtAStart{"forcedGrant", {"GDPR", "OPTOUT", MODULES, {false, false, false}}, {}, false, {"NONE", "OPTIN", MODULES, {true, true, true}}},
        StoredAtAStart{"unansweredGdpr", {"GDPR", "UNKNOWN", MODULES, {false, false, false}}, {.forceGrantConsent = false}, true,
                       {"GDPR", "UNKNOWN", MODULES, {false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserConsentFeatureTest, AStoredModuleThatIsGoneDisappearsFromTheNextFile) {
  // Retired stands in the middle with the only false value. If its key were dropped without its
  // value, the false would move to AdsMediationModule and the last comparison would fail.
  StoreConsent({"NONE", "OPTIN", {"Analytics", "Retired", "AdsMediationModule", "Acquisition"}, {true, false, true, true}});
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  // Unlike the starts above, the core gets a frame before the protocol is set, so the stored file
  // is taken up first and the module list is compared afterwards.
  rt.Tick();
  core->SetProtocol(&protocol);
  EXPECT_TRUE(InOrder({"[ZvLog - DEBUG] Module Retired got removed. Need to delete it from SaveFile and userData",
                       "[ZvLog - DEBUG] Remove Retired from user_data",
                       "[ZvLog - INFOS] Module list changed. Need to update UserData with updated Dictionary"}));
  EXPECT_EQ(*StoredConsent(), (SerializableConsentData{"NONE", "OPTIN", MODULES, {true, true, true}}));
}

TEST_F(UserConsentFeatureTest, KeysAndValuesOfDifferentLengthsGiveLawAndStatusButNoModuleConsent) {
  // Three keys with two values: the writer stores the lists as given, and the mismatch is left for
  // the loader to judge.
  StoreConsent({"GDPR", "OPTIN", MODULES, {true, true}});
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  rt.Tick();
  const ConsentData& d = core->userConsentFeature()->userData;
  EXPECT_EQ(d.applicableLaw, "GDPR");
  EXPECT_EQ(d.consentStatus, ConsentData::Status::OPTIN);
  // Even the first two modules, which had a stored true, must read false: the lists are not paired
  // up as far as they go.
  for (auto& m : MODULES) EXPECT_EQ(d.GetModuleConsent(m), false) << m;
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[ZvLog - WARNING] ConsentFileManager.LoadConsent: 3 keys but 2 values; module consents not taken"));
}

struct Damaged {
  const char* name;
  // Written to the consent file as raw bytes, without the record writer, so it may be empty or no
  // record at all.
  std::string bytes;
};
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

class DamagedConsentFile : public UserConsentFeatureTest, public ::testing::WithParamInterface<Damaged> {};

// Follows a refused file through a whole start: the user data stay at their defaults, the old
// bytes are set aside, and a later save leaves a readable record again.
TEST_P(DamagedConsentFile, LeavesTheDefaultsKeepsTheBytesAndIsReplacedByTheNextSave) {
  const std::string path = ZarvoSDK::ConsentFileManager::FilePath();
  ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(path, GetParam().bytes));
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  rt.Tick();
  const ConsentData& d = core->userConsentFeature()->userData;
  EXPECT_EQ(d.applicableLaw, "");
  EXPECT_EQ(d.consentStatus, ConsentData::Status::UNKNOWN);
  bool logged = false;
  // Compares the beginning only, as the reason for the refusal follows it and differs by row.
  for (auto& l : log->lines) logged |= l.text.rfind("[ZvLog - WARNING] ConsentFileManager.LoadConsent: consent file refused: ", 0) == 0;
  EXPECT_TRUE(logged) << log->Dump();
  // An empty file has no bytes to preserve, so the copy is not required there.
  if (!GetParam().bytes.empty()) {
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
  }
  core->SetProtocol(&protocol);  // no law: the (refused) geolocation request fails, then saves
  ASSERT_TRUE(TickUntil([&] { return protocol.accepted > 0; }));
  EXPECT_TRUE(StoredConsent());
}

// cutShort keeps the first 80 bytes of a valid record, so its stream header is intact and the
// refusal has to come from what follows. oversized is 10 bytes over the limit.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedConsentFile,
                         ::testing::Values(Damaged{"empty", ""}, Damaged{"text", "{\"law\":\"NONE\"}"},
                                           Damaged{"cutShort", ZarvoSDK::WriteConsentRecord({"NONE", "OPTIN", MODULES, {true, true, true}}).substr(0, 80)},
                                           Damaged{"oversized", std::string(ZarvoSDK::MAX_CONSENT_FILE_BYTES + 10, '\0')}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real start order: the protocol is set in the frame the core is created, so a forced grant
// (or the old version's flag) decides and saves at once, before the feature's first frame. The
// stored file must still have been read first: an unreadable one is logged and its bytes kept.
struct StartPath {
  // A start path is one way to reach the first decision: settings, flag and answer together select
  // a configured grant, the old flag, a popup or the service.
  const char* name;
  CoreSettings settings;
  bool oldVersionFlag;
  std::string answer;  ///< the geolocation service's body; empty: no service
};
struct DamagedInStartPath {
  StartPath path;
  Damaged file;
};
void PrintTo(const DamagedInStartPath& c, std::ostream* os) { *os << c.path.name << "_" << c.file.name; }

class DamagedFileAtAStart : public UserConsentFeatureTest, public ::testing::WithParamInterface<DamagedInStartPath> {};

// Combines each start path with each damaged file. It relies on log order: the refusal must be
// logged before the line that goes with the first saved decision.
TEST_P(DamagedFileAtAStart, IsReadBeforeAnythingSavesAndItsBytesAreKept) {
  const StartPath& start = GetParam().path;
  const std::string& bytes = GetParam().file.bytes;
  const std::string path = ZarvoSDK::ConsentFileManager::FilePath();
  ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(path, bytes));
  if (start.oldVersionFlag) engine::PlayerPrefs::SetInt("sdkbundle_gdpr_agreement", 1);
  // Declared outside the `if` so that a server, once started, lives until the test ends. Paths
  // without an answer start none.
  std::optional<GeolocationServer> server;
  CoreSettings settings = start.settings;
  if (!start.answer.empty()) settings.geolocationHost = server.emplace(200, start.answer).host();

  ZarvoSDK::ZarvoSDKCore* core = MakeCore(settings);
  core->SetProtocol(&protocol);  // in the frame of creation, as the launcher does
  // Either end will do: the forcedLaw path stops at its popup, while the other paths accept
  // without the user.
  ASSERT_TRUE(TickUntil([&] { return protocol.accepted > 0 || OpenConsentPopup(); })) << log->Dump();
  rt.Tick();

  const int refused = FirstLineStartingWith(*log, "[ZvLog - WARNING] ConsentFileManager.LoadConsent: consent file refused: ");
  ASSERT_GE(refused, 0) << "the damaged file was never read\n" << log->Dump();
  const int decided = log->IndexOf("[ZvLog - INFOS] Module list did not changed");
  // A negative index means the line was not logged, so there is no order to compare.
  if (decided >= 0) {
    EXPECT_LT(refused, decided) << "read after the first decision was saved";
  }
  auto kept = engine::FileSystem::ReadFile(path + ".corrupt");
  ASSERT_TRUE(kept) << "no copy of the damaged bytes";
  // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the contents, which
  // can exceed the file limit.
  EXPECT_TRUE(*kept == bytes) << "the copy differs from the damaged file (" << kept->size() << " bytes, not " << bytes.size() << ")";
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt.1")) << "one copy, made once";
  // With a popup still open nothing has been accepted, so no new record is demanded yet.
  if (protocol.accepted > 0) {
    EXPECT_TRUE(StoredConsent()) << "the next save replaces the damaged file";
  }
}

// Builds the full product of 4 paths and 4 files, 16 cases. A new row in either list is combined
// with the whole other list by itself.
std::vector<DamagedInStartPath> DamagedInEveryStartPath() {
  const std::vector<StartPath> paths = {
      {"forcedGrant", {}, false, ""},
      {"oldVersionFlag", {.forceGrantConsent = false}, true, ""},
      {"forcedLaw", {.forceGrantConsent = false, .forcedLaw = LawBehaviour::GDPR}, false, ""},
      {"geolocation", {.forceGrantConsent = false}, false, R"({"law":"NONE"})"},
  };
  std::string noise(3000, '\0');
  // Repeatable noise computed from the index, so a failure comes back in the next run. Index 0
  // gives byte 0x00 and index 1 gives 2654435761 >> 13 = 324027, cut to 0xBB, which already
  // differs from the 0x01 in a valid header.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
  const std::string whole = ZarvoSDK::WriteConsentRecord({"GDPR", "OPTOUT", MODULES, {true, false, true}});
  const std::vector<Damaged> files = {
      {"cutInHalf", whole.substr(0, whole.size() / 2)},
      {"text", "{\"law\":\"NONE\"}"},
      {"randomBytes", noise},
      {"oversized", std::string(ZarvoSDK::MAX_CONSENT_FILE_BYTES + 10, 'x')},
  };
  std::vector<DamagedInStartPath> out;
  for (auto& p : paths)
    for (auto& f : files) out.push_back({p, f});
  return out;
}

// Joins both names, for example "forcedGrant_text", which stays unique because each pair occurs
// once.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileAtAStart, ::testing::ValuesIn(DamagedInEveryStartPath()),
                         [](const auto& info) { return std::string(info.param.path.name) + "_" + info.param.file.name; });

TEST_F(UserConsentFeatureTest, ARefusedFileGoesToTheNextFreeCorruptNameWhateverItsSize) {
  // Earlier refusals left copies behind; a new one, small or oversized, never replaces them.
  const std::string path = ZarvoSDK::ConsentFileManager::FilePath();
  for (const std::string& bytes : {std::string(ZarvoSDK::MAX_CONSENT_FILE_BYTES + 10, 'y'), std::string("not a record")}) {
    SCOPED_TRACE(bytes.size());
    // The second round must start without the first round's copies, or the free name would be a
    // different one.
    for (auto& suffix : {".corrupt", ".corrupt.1", ".corrupt.2"}) std::filesystem::remove(path + suffix);
    // Occupies the first name, so the new copy has to go to ".corrupt.1".
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(path + ".corrupt", "first refusal"));
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(path, bytes));
    // Calls the loader directly, without a core, so that no later save can touch the files being
    // checked.
    ZarvoSDK::ConsentData d;
    EXPECT_FALSE(ZarvoSDK::ConsentFileManager::LoadConsent(d));
    // Comparing whole optionals makes a missing file an ordinary failure instead of a dereference
    // of nothing.
    EXPECT_EQ(engine::FileSystem::ReadFile(path + ".corrupt"), std::optional<std::string>("first refusal"));
    EXPECT_EQ(engine::FileSystem::ReadFile(path + ".corrupt.1"), std::optional<std::string>(bytes));
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt.2"));
    const int refused = FirstLineStartingWith(*log, "[ZvLog - WARNING] ConsentFileManager.LoadConsent: consent file refused: ");
    // Must stop the test on -1, since the value is used as an index in the next check.
    ASSERT_GE(refused, 0) << log->Dump();
    EXPECT_NE(log->lines[refused].text.find(path + ".corrupt.1"), std::string::npos) << "the line names the copy: " << log->lines[refused].text;
    // Otherwise the second round would find the first round's refusal line and check the wrong
    // one.
    log->Clear();
  }
}

TEST_F(UserConsentFeatureTest, AnUnknownStoredStatusTakesTheLawOnly) {
  // Only the status is wrong, by its lower case; law, keys and values are valid. The module values
  // are true so that the false expected at the end shows they were dropped with the status.
  StoreConsent({"GDPR", "optin", MODULES, {true, true, true}});
  ZarvoSDK::ZarvoSDKCore* core = MakeCore({.forceGrantConsent = false});
  rt.Tick();
  const ConsentData& d = core->userConsentFeature()->userData;
  EXPECT_EQ(d.applicableLaw, "GDPR");
  EXPECT_EQ(d.consentStatus, ConsentData::Status::UNKNOWN) << "the match is exact and case-sensitive";
  EXPECT_EQ(d.GetModuleConsent("Analytics"), false);
}

TEST_F(UserConsentFeatureTest, OptOutWithoutALawClassDoesNothingAndWithNoneNothingEither) {
  ZarvoSDK::ZarvoSDKCore* core = MakeCore();  // law NONE
  core->SetProtocol(&protocol);
  // The return value reports that no opt-out was started, and the tick below gives a wrongly
  // opened popup the chance to show.
  EXPECT_FALSE(core->TriggerOptOut());
  rt.Tick();
  EXPECT_FALSE(engine::Object::FindObjectOfType<ZarvoSDK::GDPROptOutPopup>());
}

}  // namespace
