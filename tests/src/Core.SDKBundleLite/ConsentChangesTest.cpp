// Consent changed while the game runs: a GDPR user accepts the consent popup, later opens the
// opt-out popup and saves it. Each module follows its new consent at once (analytics stops and
// resumes tracking, the ads SDK is told, attribution opts out and in again), and however many
// times consent is granted, every SDK and network starts once and every event is sent once.
#include "src/Core.SDKBundleLite/SDKTestSupport.h"

#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"
#include "Core.SDKBundleLite/Impl/Ads/AppLovinMediationUnit.h"
#include "Core.SDKBundleLite/Impl/Popups/ConsentPopups.h"

#include <algorithm>
#include <map>

namespace {

using namespace sdk_test;
using ZarvoSDK::AdsStandInConfig;
using ZarvoSDK::AppLovinSdkStandIn;
using ZarvoSDK::FacebookSdkStandIn;
using ZarvoSDK::TenjinSdkStandIn;

int CountOf(const std::vector<std::string>& calls, const std::string& call) { return int(std::count(calls.begin(), calls.end(), call)); }

class ConsentChangesTest : public SDKFixture {
 protected:
  /// The game's start under a GDPR law, the protocol set in the frame of creation, and the
  /// consent popup accepted: every module has consent.
  void SetUp() override {
    Start(protocol);
    rt.Tick();
    auto* popup = engine::Object::FindObjectOfType<ZarvoSDK::GDPRConsentPopup>();
    ASSERT_TRUE(popup);
    popup->ValidateClick();
    rt.Tick();
    ASSERT_EQ(protocol.accepted, 1);
  }

  /// A start as the launcher makes it: the core under a forced GDPR law, with fresh vendor
  /// stand-ins, and the protocol set in the frame of creation.
  void Start(ProtocolProbe& probe) {
    core = MakeCore({.forceGrantConsent = false, .forcedLaw = ZarvoSDK::LawBehaviour::GDPR});
    ads.reset();
    for (auto& m : core->modules())
      if (auto* a = dynamic_cast<ZarvoSDK::AdsMediationModule*>(m.get())) {
        auto config = std::make_shared<AdsStandInConfig>();
        config->loadSeconds = 0.1f;
        config->showPlaceholders = false;
        ads = std::make_shared<AppLovinSdkStandIn>(config);
        static_cast<ZarvoSDK::AppLovinMediationUnit*>(a->unit.get())->sdk = ads;
      }
    ASSERT_TRUE(ads);
    core->SetProtocol(&probe);
  }

  /// The game quits and starts again on the same data folder: the bundle goes, the vendor SDKs
  /// start from nothing, and a new bundle is made.
  void Restart(ProtocolProbe& probe) {
    engine::Object::DestroyImmediate(core->gameObject());
    ASSERT_FALSE(ZarvoSDK::ZarvoSDKCore::Instance());
    ZarvoSDK::StandInRecord::Clear();
    ZarvoSDK::FacebookAnalyticsSDK::SharedSdk() = std::make_shared<FacebookSdkStandIn>();
    ZarvoSDK::TenjinSDK::SharedSdk() = std::make_shared<TenjinSdkStandIn>();
    log->Clear();
    Start(probe);
  }

  /// Opens the opt-out popup, sets each row as given (rows not named stay) and saves it.
  void SaveOptOut(const std::map<std::string, bool>& rows) {
    ASSERT_TRUE(core->TriggerOptOut());
    auto* popup = engine::Object::FindObjectOfType<ZarvoSDK::GDPROptOutPopup>();
    ASSERT_TRUE(popup);
    rt.Tick();  // the rows are made at its first start
    for (auto& [module, on] : rows) {
      ASSERT_TRUE(popup->sliderList.count(module)) << module;
      popup->sliderList[module]->SetSliderValue(on);
    }
    popup->ValidateClick();
    rt.Tick();
  }

  /// One interstitial shown and closed (waiting for it to load first).
  void ShowInterstitial() {
    ASSERT_TRUE(TickUntil([&] { return core->IsInterstitialReady(); }, 5s));
    core->ShowInterstitial();
    ads->CloseFullscreen();
    rt.Tick();
  }

  FacebookSdkStandIn& facebook() { return static_cast<FacebookSdkStandIn&>(*ZarvoSDK::FacebookAnalyticsSDK::SharedSdk()); }
  TenjinSdkStandIn& tenjin() { return static_cast<TenjinSdkStandIn&>(*ZarvoSDK::TenjinSDK::SharedSdk()); }
  int Shown() { return CountOf(facebook().calls, "LogAppEvent(ad_interstitial_shown, none)"); }

  ZarvoSDK::ZarvoSDKCore* core = nullptr;
  std::shared_ptr<AppLovinSdkStandIn> ads;
};

TEST_F(ConsentChangesTest, ASecondGrantStartsNothingAgainAndEachEventIsSentOnce) {
  SaveOptOut({});  // every row left on: a second grant in the same run
  EXPECT_EQ(log->Count("[ZvLog - DEBUG] [AnalyticsModule] Init network Facebook"), 1) << log->Dump();
  EXPECT_EQ(CountOf(facebook().calls, "Init()"), 1);
  EXPECT_EQ(CountOf(ads->calls, "InitializeSdk()"), 1);
  EXPECT_EQ(CountOf(tenjin().calls, "Connect()"), 1);

  ShowInterstitial();
  EXPECT_EQ(Shown(), 1) << "one interstitial, one event";
  ZarvoSDK::SDKObjectMap params{{"score", 3}};
  core->AnalyticsTrackEvent("level_up", &params);
  EXPECT_EQ(CountOf(facebook().calls, "LogAppEvent(level_up, {(score,3)})"), 1);
}

TEST_F(ConsentChangesTest, WithdrawnConsentReachesEveryModuleAtOnceAndGivenBackResumesWithoutASecondStart) {
  ShowInterstitial();
  ASSERT_EQ(Shown(), 1);
  ASSERT_EQ(ads->calls[1], "SetHasUserConsent(true)");

  SaveOptOut({{"Analytics", false}, {"AdsMediationModule", false}, {"Acquisition", false}});
  EXPECT_TRUE(log->Contains("[ZvLog - INFOS] [AnalyticsModule] Consent withdrawn: events are no longer tracked")) << log->Dump();
  EXPECT_EQ(CountOf(ads->calls, "SetHasUserConsent(false)"), 1) << "the ads SDK is told at once";
  EXPECT_EQ(tenjin().calls.back(), "OptOut()");

  ShowInterstitial();  // ads still run, without consent (non-personalised)
  core->AnalyticsTrackEvent("level_up", nullptr);
  ZarvoSDK::SDKStringMap purchase{{"item", "fries"}};
  const size_t tenjinCalls = tenjin().calls.size();
  core->AcquisitionTrackEvent("purchase", &purchase);
  EXPECT_EQ(Shown(), 1) << "no event after consent went";
  EXPECT_EQ(CountOf(facebook().calls, "LogAppEvent(level_up, none)"), 0);
  EXPECT_EQ(tenjin().calls.size(), tenjinCalls);

  SaveOptOut({{"Analytics", true}, {"AdsMediationModule", true}, {"Acquisition", true}});
  EXPECT_TRUE(log->Contains("[ZvLog - INFOS] [AnalyticsModule] Consent given again: events are tracked")) << log->Dump();
  EXPECT_EQ(ads->calls.back(), "SetHasUserConsent(true)");
  EXPECT_EQ(tenjin().calls.back(), "OptIn()");
  ShowInterstitial();
  core->AcquisitionTrackEvent("purchase", &purchase);
  EXPECT_EQ(Shown(), 2) << "tracking resumed";
  EXPECT_EQ(tenjin().calls.back(), "SendEvent(purchase, fries)");
  // Resumed, not restarted.
  EXPECT_EQ(CountOf(facebook().calls, "Init()"), 1);
  EXPECT_EQ(CountOf(ads->calls, "InitializeSdk()"), 1);
  EXPECT_EQ(CountOf(tenjin().calls, "Connect()"), 1);
}

// One module switched off: only that module changes what it does.
struct OneOff {
  const char* module;
  bool analyticsTracks;
  const char* adsTold;  ///< the last consent the ads SDK was given
  const char* attributionLast;
};
void PrintTo(const OneOff& o, std::ostream* os) { *os << o.module; }

class OneModuleOff : public ConsentChangesTest, public ::testing::WithParamInterface<OneOff> {};

TEST_P(OneModuleOff, ChangesOnlyThatModule) {
  const OneOff& c = GetParam();
  const size_t tenjinBefore = tenjin().calls.size();
  SaveOptOut({{c.module, false}});
  ShowInterstitial();
  EXPECT_EQ(Shown(), c.analyticsTracks ? 1 : 0);
  std::string lastConsent;
  for (auto& call : ads->calls)
    if (call.rfind("SetHasUserConsent(", 0) == 0) lastConsent = call;
  EXPECT_EQ(lastConsent, c.adsTold);
  EXPECT_EQ(CountOf(ads->calls, "SetHasUserConsent(true)"), 1) << "an unchanged consent is not sent again";
  if (c.attributionLast) EXPECT_EQ(tenjin().calls.back(), c.attributionLast);
  else EXPECT_EQ(tenjin().calls.size(), tenjinBefore) << "nothing new for attribution";
}

INSTANTIATE_TEST_SUITE_P(Cases, OneModuleOff,
                         ::testing::Values(OneOff{"Analytics", false, "SetHasUserConsent(true)", nullptr},
                                           OneOff{"AdsMediationModule", true, "SetHasUserConsent(false)", nullptr},
                                           OneOff{"Acquisition", true, "SetHasUserConsent(true)", "OptOut()"}),
                         [](const auto& info) { return std::string(info.param.module); });

// The game started again on the same data folder: the decision saved in the first run holds
// from the first frame of the second. No first-time popup, and each module starts, or stays off,
// as the user left it.
struct Saved {
  const char* name;
  std::map<std::string, bool> rows;  ///< the opt-out popup's rows switched; none: the plain accept
  std::vector<bool> consents;        ///< Analytics, AdsMediationModule, Acquisition
  const char* status;
};
void PrintTo(const Saved& s, std::ostream* os) { *os << s.name; }

class ARestart : public ConsentChangesTest, public ::testing::WithParamInterface<Saved> {};

TEST_P(ARestart, KeepsTheSavedDecisionFromItsFirstFrame) {
  const Saved& c = GetParam();
  if (!c.rows.empty()) SaveOptOut(c.rows);
  const ZarvoSDK::SerializableConsentData saved{"GDPR", c.status, MODULES, c.consents};
  ASSERT_EQ(*StoredConsent(), saved);

  ProtocolProbe second;
  Restart(second);
  EXPECT_EQ(second.accepted, 1) << "decided in the frame the bundle was made\n" << log->Dump();
  rt.Tick();
  EXPECT_FALSE(engine::Object::FindObjectOfType<ZarvoSDK::GDPRConsentPopup>()) << "asked again";
  EXPECT_FALSE(log->Contains("[ZvLog - INFOS] User consent set to UNKNOWN"));
  EXPECT_EQ(*StoredConsent(), saved);
  const auto& d = core->userConsentFeature()->userData;
  EXPECT_EQ(d.applicableLaw, "GDPR");
  EXPECT_STREQ(ZarvoSDK::ConsentData::ToString(d.consentStatus), c.status);

  const bool analytics = c.consents[0], personalisedAds = c.consents[1], attribution = c.consents[2];
  EXPECT_EQ(CountOf(facebook().calls, "Init()"), analytics ? 1 : 0);
  EXPECT_EQ(CountOf(tenjin().calls, "Connect()"), attribution ? 1 : 0);
  ASSERT_GE(ads->calls.size(), 2u) << "the ads SDK starts, with or without consent";
  EXPECT_EQ(ads->calls[1], personalisedAds ? "SetHasUserConsent(true)" : "SetHasUserConsent(false)");
  EXPECT_EQ(CountOf(ads->calls, "SetHasUserConsent(true)"), personalisedAds ? 1 : 0) << "never told a consent the user withdrew";

  ShowInterstitial();
  ZarvoSDK::SDKStringMap purchase{{"item", "fries"}};
  core->AcquisitionTrackEvent("purchase", &purchase);
  EXPECT_EQ(Shown(), analytics ? 1 : 0);
  EXPECT_EQ(CountOf(tenjin().calls, "SendEvent(purchase, fries)"), attribution ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ARestart,
    ::testing::Values(Saved{"accepted", {}, {true, true, true}, "OPTIN"},
                      Saved{"analyticsOff", {{"Analytics", false}}, {false, true, true}, "OPTOUT"},
                      Saved{"adsOff", {{"AdsMediationModule", false}}, {true, false, true}, "OPTOUT"},
                      Saved{"everythingOff", {{"Analytics", false}, {"AdsMediationModule", false}, {"Acquisition", false}}, {false, false, false}, "OPTOUT"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
