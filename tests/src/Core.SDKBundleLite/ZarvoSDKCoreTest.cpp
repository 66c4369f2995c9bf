// The bundle core: one live core, its modules in registry order, requests without a part, the
// interpreter's ad notifications, the levelled log and the id tables.
#include "src/Core.SDKBundleLite/SDKTestSupport.h"

#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"
#include "Core.SDKBundleLite/Impl/ModuleInterpreter.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"

namespace {

using namespace sdk_test;
using ZarvoSDK::AdFormat;
using ZarvoSDK::ZarvoSDKCore;
using ZarvoSDK::ZvLog;
using ZarvoSDK::ZvLogLevel;

// Adds nothing to SDKFixture; it exists so that these tests form a suite of their own.
class ZarvoSDKCoreTest : public SDKFixture {};

// Turns each notification into one line of text in order of arrival, so a test can compare a whole
// sequence at once. Arguments become part of the line: FullscreenAdClosed(AdFormat::RV) is kept as
// "FullscreenAdClosed RV", and a status of false ends in "0".
struct CallbackProbe : ZarvoSDK::IBundlePublicCallback {
  void FullscreenAdDisplayed(AdFormat t) override { calls.push_back(std::string("FullscreenAdDisplayed ") + ZarvoSDK::ToString(t)); }
  void BannerDisplayed() override { calls.push_back("BannerDisplayed"); }
  void FullscreenAdClosed(AdFormat t) override { calls.push_back(std::string("FullscreenAdClosed ") + ZarvoSDK::ToString(t)); }
  void BannerRemoved() override { calls.push_back("BannerRemoved"); }
  void BannerFailedToDisplay() override { calls.push_back("BannerFailedToDisplay"); }
  void InterstitialStatusChanged(bool a) override { calls.push_back(std::string("InterstitialStatusChanged ") + (a ? "1" : "0")); }
  void RewardedVideoStatusChanged(bool a) override { calls.push_back(std::string("RewardedVideoStatusChanged ") + (a ? "1" : "0")); }
  std::vector<std::string> calls;
};

TEST_F(ZarvoSDKCoreTest, MakesItsModulesAsNamedChildrenInRegistryOrder) {
  ZarvoSDKCore* core = MakeCore();
  ASSERT_EQ(ZarvoSDKCore::Instance(), core);
  std::vector<std::string> names;
  for (int i = 0; i < core->transform()->childCount(); ++i) names.push_back(core->transform()->GetChild(i)->gameObject()->name());
  // Stops the test before names[0] to names[2] are read, since indexing past the end is undefined.
  // Further children are accepted, but only after these three.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "ZarvoSDK.AnalyticsModule.AnalyticsModule");
  EXPECT_EQ(names[1], "ZarvoSDK.AdsMediationModule.AdsMediationModule");
  EXPECT_EQ(names[2], "ZarvoSDK.AcquisitionModule.AcquisitionModule");
  // Unlike the child list, the module list must hold exactly three entries. Its order matters
  // beyond this test: SDKBundleLiteServiceTest takes analytics from index 0 and ads from index 1.
  ASSERT_EQ(core->modules().size(), 3u);
  EXPECT_EQ(core->modules()[1]->Identifier(), "AdsMediationModule");
  EXPECT_TRUE(core->optionalModules().empty());
  EXPECT_TRUE(InOrder({"[ZvLog - INFOS] Core initialisation", "[ZvLog - INFOS] ModuleInterpreter initialization",
                       "[ZvLog - DEBUG] number of optional module = 0", "[ZvLog - INFOS] Number of ConsentModule ? 3"}));
}

TEST_F(ZarvoSDKCoreTest, ASecondCoreDestroysItsOwnObjectAndTheFirstStaysLive) {
  ZarvoSDKCore* first = MakeCore();
  ZarvoSDKCore* second = MakeCore();
  // Held as a Ref because the object is gone after the tick: the Ref then tests false, while the
  // raw pointer second must no longer be used.
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  rt.Tick();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(ZarvoSDKCore::Instance(), first);
  // One initialisation line for two cores shows that the second gave up before it started any
  // setup.
  EXPECT_EQ(log->Count("[ZvLog - INFOS] Core initialisation"), 1);
}

TEST_F(ZarvoSDKCoreTest, AdNotificationsBeforeTheCallbackWarnAndAfterItReachTheGameWithTheirEvents) {
  ZarvoSDKCore* core = MakeCore();
  core->SetProtocol(&protocol);
  ZarvoSDK::ModuleInterpreter* interpreter = core->moduleInterpreter();
  // No callback is set yet, so this notification ends in the warning. It is not kept for later
  // either: the probe's list below has no InterstitialStatusChanged entry.
  interpreter->InterstitialStatusChanged(true);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "[ZvLog - WARNING] Can't call IBundlePublicCallback : use SetBundleCallbacks() to get ads callbacks"));
  CallbackProbe probe;
  core->SetBundleCallback(&probe);
  interpreter->FullscreenAdDisplayed(AdFormat::INTER, std::nullopt);
  // One display comes without the optional text and one with "p". The analytics events below end
  // in "none" for both, so the text is not passed on to them.
  interpreter->FullscreenAdDisplayed(AdFormat::RV, std::string("p"));
  interpreter->BannerDisplayed();
  interpreter->FullscreenAdClosed(AdFormat::RV);
  interpreter->RewardedVideoStatusChanged(false);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"FullscreenAdDisplayed INTER", "FullscreenAdDisplayed RV", "BannerDisplayed",
                                                   "FullscreenAdClosed RV", "RewardedVideoStatusChanged 0"}));
  // Each display went to analytics as the bundle's own event, exactly as sent.
  auto& sent = ZarvoSDK::StandInRecord::Modules()["Analytics"].calls;
  std::vector<std::string> events;
  for (auto& c : sent)
    if (c.rfind("LogAppEvent(", 0) == 0) events.push_back(c);
  // Three displays give three events. The close and the two status changes add none.
  EXPECT_EQ(events, (std::vector<std::string>{"LogAppEvent(ad_interstitial_shown, none)", "LogAppEvent(ad_rewarded_shown, none)",
                                              "LogAppEvent(ad_banner_shown, none)"}));
}

/// Asks whether ads are ready (false, without a line) and then for every kind of ad.
void RequestEveryAd(ZarvoSDKCore& core, engine::CaptureLogSink& log) {
  // Drops what the setup logged, so the emptiness check sees only the two readiness questions, and
  // afterwards the log holds only what the five requests wrote.
  log.Clear();
  EXPECT_FALSE(core.IsRewardedVideoReady());
  EXPECT_FALSE(core.IsInterstitialReady());
  EXPECT_TRUE(log.lines.empty()) << log.Dump();
  core.ShowInterstitial();
  core.ShowRewardedVideo("x", nullptr);
  core.CreateBanner(ZarvoSDK::BannerPosition::TOP);
  core.RemoveBanner();
  core.AddRewardDelegate("k", [](const ZarvoSDK::SDKObjectMap*) {});
}

TEST_F(ZarvoSDKCoreTest, RequestsWithoutTheAdsModuleLogTheirFixedLinesAndReadinessIsFalseSilently) {
  ZarvoSDKCore* core = MakeCore();
  ZarvoSDK::ModuleInterpreter* interpreter = core->moduleInterpreter();
  // The interpreter stays and only its ads reference goes. Requests therefore pass through the
  // core and are refused one step later than in the next test, which is why the two tests expect
  // different texts.
  interpreter->adsMediationRef.reset();
  RequestEveryAd(*core, *log);
  EXPECT_TRUE(InOrder({"[ZvLog - ERROR] Can't ShowIntersitital : Ads Mediation Module is null",
                       "[ZvLog - ERROR] Can't ShowRewardedVideo : Ads Mediation Module is null",
                       "[ZvLog - ERROR] Can't Banner : Ads Mediation Module is null",
                       "[ZvLog - ERROR] Can't remove Banner : Ads Mediation Module is null",
                       "[ZvLog - ERROR] Can't AddRewardedDelegate : Ads Mediation Module is null"}));
}

TEST_F(ZarvoSDKCoreTest, RequestsToACoreNotStartedYetLogThatTheInterpreterIsMissing) {
  engine::GameObject* go = engine::GameObject::Create("ZarvoSDK");
  go->SetActive(false);  // the core's creation step has not run: no modules, no interpreter
  auto* core = go->AddComponent<ZarvoSDKCore>();
  // DEBUG lets every level through, so the line count at the end also catches an unexpected
  // low-level line.
  ZvLog::level = ZvLogLevel::DEBUG;
  RequestEveryAd(*core, *log);
  core->AnalyticsTrackEvent("e", nullptr);
  core->AcquisitionTrackEvent("e", nullptr);
  core->SetBundleCallback(nullptr);
  EXPECT_TRUE(InOrder({"[ZvLog - ERROR] Can't ShowInterstitial : ModuleInterpretor is null",
                       "[ZvLog - ERROR] Can't ShowRewardedVideo : ModuleInterpretor is null",
                       "[ZvLog - ERROR] Can't ShowBanner : ModuleInterpretor is null",
                       "[ZvLog - ERROR] Can't RemoveBanner : ModuleInterpretor is null",
                       "[ZvLog - ERROR] Can't AddRewardDelegate : ModuleInterpretor is null",
                       "[ZvLog - ERROR] Can't TrackEvent : ModuleInterpretor is null",
                       "[ZvLog - ERROR] Can't TrackEvent with acquisition : ModuleInterpretor is null",
                       "[ZvLog - ERROR] Can't SetBundleCallback : Module Interpreter is null"}));
  // Five lines come from RequestEveryAd and three from the calls after it. The two readiness
  // questions add nothing, and lines from creating the object were cleared before the first
  // request.
  EXPECT_EQ(log->lines.size(), 8u) << log->Dump();
}

// One configured level and the lines expected to pass it, in the order the test writes them: from
// ERROR, the most severe, to DEBUG.
struct LevelCase {
  ZvLogLevel configured;
  std::vector<std::string> shown;
};

TEST(ZvLogTest, WritesLinesUpToTheConfiguredLevelWithThePrefixAndTheConsoleLevel) {
  const std::vector<LevelCase> cases = {
      {ZvLogLevel::INFOS, {"[ZvLog - ERROR] e", "[ZvLog - WARNING] w", "[ZvLog - INFOS] i"}},
      {ZvLogLevel::ERROR, {"[ZvLog - ERROR] e"}},
      {ZvLogLevel::DEBUG, {"[ZvLog - ERROR] e", "[ZvLog - WARNING] w", "[ZvLog - INFOS] i", "[ZvLog - DEBUG] d"}},
  };
  for (const LevelCase& c : cases) {
    // A new capture for each case, so lines[0] is the first line of this case and not of an
    // earlier one.
    engine::ScopedLogCapture log;
    ZvLog::level = c.configured;
    ZvLog::Log("e", ZvLogLevel::ERROR);
    ZvLog::Log("w", ZvLogLevel::WARNING);
    ZvLog::Log("i", ZvLogLevel::INFOS);
    ZvLog::Log("d", ZvLogLevel::DEBUG);
    std::vector<std::string> shown;
    for (auto& l : log->lines) shown.push_back(l.text);
    EXPECT_EQ(shown, c.shown) << ZarvoSDK::ToString(c.configured);
    // The comparison above does not stop the test on a mismatch, so this guards the access to
    // lines[0].
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines[0].level, engine::LogLevel::Error);
    // With ERROR configured only "e" is written and there is no second line. In the other two
    // cases the second line is "w".
    if (log->lines.size() > 1) {
      EXPECT_EQ(log->lines[1].level, engine::LogLevel::Warning);
    }
  }
  // The level is static and outlives this test. Without this line the DEBUG of the last case would
  // carry over into later tests.
  ZvLog::level = ZvLogLevel::INFOS;
}

TEST_F(ZarvoSDKCoreTest, IdTablesHandEachAdapterItsKeyFromTheAsset) {
  ZarvoSDKCore* core = MakeCore();
  ZarvoSDK::InternalIDHolder* ids = core->iDHolder;
  auto asset = engine::Resources::Load<ZarvoSDK::ZvIDHolder>("ZvIDHolder");
  ASSERT_TRUE(asset);
  // The first argument picks the table and the second the key within it. Expected values are read
  // from the asset, so new ids in the asset need no change here.
  EXPECT_EQ(ids->GetID<std::string>("TenjinSDK", "API Key"), asset->tenjinIds.APIKey);
  EXPECT_EQ(ids->GetID<std::string>("AppLovin IDs", "SDK Key"), asset->appLovinIDs.SDKKey);
  EXPECT_EQ(ids->GetID<std::string>("GeneralBundleID", "AppStore App ID"), asset->bundleIds.AppleID);
}

// The tables hold strings: asking for another type is refused when the call is compiled.
template <class T>
concept IdReadableAs = requires(const ZarvoSDK::InternalIDHolder& ids) { ids.GetID<T>("TenjinSDK", "API Key"); };
// Shows that the concept can hold at all; otherwise the next assertion would also pass if GetID
// were renamed.
static_assert(IdReadableAs<std::string>);
// GetID has to refuse the type in its declaration, for example by a constraint. A static_assert
// inside its body would not make the concept false.
static_assert(!IdReadableAs<int>);

using ZarvoSDKCoreDeathTest = ZarvoSDKCoreTest;

// GoogleTest runs suites whose name ends in DeathTest before the others, hence the alias for the
// same fixture.
TEST_F(ZarvoSDKCoreDeathTest, AnIdLookupNoTableDefinesStopsTheGameWithTheFix) {
#if defined(SNACKORA_NO_ASSERTS)
  // Without the checks the lookups would not end the process, so there is no death to expect.
  GTEST_SKIP() << "this build compiles the checks out";
#endif
  // In this style the child process starts the test binary again and runs this test from its
  // beginning, so MakeCore also runs in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ZarvoSDK::InternalIDHolder* ids = MakeCore()->iDHolder;
  // The two lookups fail at different stages: here the table exists but lacks the key, which
  // belongs to "AppLovin IDs"; below, no table has that name.
  EXPECT_DEATH((void)ids->GetID<std::string>("TenjinSDK", "SDK Key"), "ask only for a key that the table's constructor puts");
  EXPECT_DEATH((void)ids->GetID<std::string>("Nobody", "API Key"), "ask for the moduleIdentifier of a registered ModuleIDHolder");
}

}  // namespace
