// The ads module on the AppLovin adapter and its stand-in SDK: initialisation at the first
// consent update, load retries with doubling waits, the event texts, rewards and the banner.
#include "src/Core.SDKBundleLite/SDKTestSupport.h"

#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"
#include "Core.SDKBundleLite/Impl/Ads/AppLovinMediationUnit.h"
#include "Core.SDKBundleLite/Impl/ModuleInterpreter.h"

namespace {

using namespace sdk_test;
using ZarvoSDK::AdFormat;
using ZarvoSDK::AdsMediationModule;
using ZarvoSDK::AdsStandInConfig;
using ZarvoSDK::AppLovinEventListener;
using ZarvoSDK::AppLovinMediationUnit;
using ZarvoSDK::AppLovinSdkStandIn;
using ZarvoSDK::SDKObjectMap;

class AdsMediationModuleTest : public SDKFixture {
 protected:
  /// A core that has not decided consent yet, its ads module on a stand-in with `config`.
  void Build(std::shared_ptr<AdsStandInConfig> config) {
    // Consent is not forced here, so that the ConsentUpdate a test sends is the first one the
    // module acts on; the exact call lists below depend on that.
    core = MakeCore({.forceGrantConsent = false, .geolocationHost = "http://127.0.0.1:9"});
    for (auto& m : core->modules())
      if (auto* a = dynamic_cast<AdsMediationModule*>(m.get())) ads = a;
    // ASSERT_TRUE needs a function that returns void, which is why Build hands its results over
    // through the fixture's fields.
    ASSERT_TRUE(ads);
    // The cast is unchecked: it holds only while the module's unit is the AppLovin one.
    unit = static_cast<AppLovinMediationUnit*>(ads->unit.get());
    sdk = std::make_shared<AppLovinSdkStandIn>(std::move(config));
    unit->sdk = sdk;
    rt.Tick();  // the module's first start
  }
  // Each list scripts successive loads, 0 for a failure and 1 for a success: {0, 0, 0, 1} fails
  // three times and then loads. Rewarded loads succeed unless a test says otherwise.
  static std::shared_ptr<AdsStandInConfig> Config(std::vector<int32_t> inter, std::vector<int32_t> rewarded = {1}) {
    auto c = std::make_shared<AdsStandInConfig>();
    c->interstitialLoads = std::move(inter);
    c->rewardedLoads = std::move(rewarded);
    c->loadSeconds = 0.1f;
    // With no placeholder on screen there is nothing to press, so a test closes a fullscreen ad
    // through CloseFullscreen.
    c->showPlaceholders = false;
    return c;
  }
  AppLovinEventListener* Listener() { return engine::Object::FindObjectOfType<AppLovinEventListener>(); }
  // Returns the logged waits for one format, in order, as the text the log printed, so "0.5" is
  // compared as a string and not as a number.
  std::vector<std::string> Waits(const char* format) {
    std::vector<std::string> out;
    const std::string tail = std::string(" seconds before requesting ") + format;
    // The prefix is 24 characters long, hence the offset in substr. "[ZvLog - DEBUG] Waiting 0.5
    // seconds before requesting INTER" has that prefix and the tail cut off, leaving "0.5".
    for (auto& l : log->lines)
      if (l.text.rfind("[ZvLog - DEBUG] Waiting ", 0) == 0 && l.text.size() > tail.size() &&
          l.text.compare(l.text.size() - tail.size(), tail.size(), tail) == 0)
        out.push_back(l.text.substr(24, l.text.size() - 24 - tail.size()));
    return out;
  }
  ZarvoSDK::ZarvoSDKCore* core = nullptr;
  AdsMediationModule* ads = nullptr;
  AppLovinMediationUnit* unit = nullptr;
  std::shared_ptr<AppLovinSdkStandIn> sdk;
};

TEST_F(AdsMediationModuleTest, FailedLoadsAreRetriedAfterDoublingWaitsAndALoadResetsTheWait) {
  Build(Config({0, 0, 0, 1}));
  ads->ConsentUpdate(true);
  // The waits add up to 0 + 0.5 + 1 + 2 = 3.5 seconds and four loads of 0.1 make about 3.9, so six
  // seconds cover the whole sequence.
  rt.RunSeconds(6.0);
  EXPECT_EQ(Waits("INTER"), (std::vector<std::string>{"0", "0.5", "1", "2"}));
  EXPECT_TRUE(log->Contains("[ZvLog - DEBUG] Ad request delayer reset for INTER"));
  EXPECT_TRUE(core->IsInterstitialReady());

  // Shown and closed: requested again with no wait, since it had loaded.
  core->ShowInterstitial();
  // The count taken before closing is also the index of the first wait logged afterwards.
  size_t before = Waits("INTER").size();
  sdk->CloseFullscreen();
  rt.RunSeconds(0.5);
  ASSERT_GT(Waits("INTER").size(), before);
  EXPECT_EQ(Waits("INTER")[before], "0");
}

TEST_F(AdsMediationModuleTest, TheFirstConsentUpdateInitialisesWithTheConsentAndAKeyFromTheIdTable) {
  Build(Config({1}));
  // A refusal still starts the SDK; it is passed on as the consent value.
  ads->ConsentUpdate(false);
  // Order matters in this list: key and consent flags go in before InitializeSdk, the listener
  // after it.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"SetSdkKey(***)", "SetHasUserConsent(false)", "SetIsAgeRestrictedUser(false)",
                                                  "InitializeSdk()", "SetUnityAdListener(AppLovinEventListener)"}));
  // Later updates start nothing again; a changed consent reaches the SDK, an unchanged one not.
  ads->ConsentUpdate(true);
  // Two updates with true add a single SetHasUserConsent(true) to the list, because the second
  // changes nothing.
  ads->ConsentUpdate(true);
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"SetSdkKey(***)", "SetHasUserConsent(false)", "SetIsAgeRestrictedUser(false)",
                                                  "InitializeSdk()", "SetUnityAdListener(AppLovinEventListener)",
                                                  "SetHasUserConsent(true)"}));
  EXPECT_TRUE(ads->isInit);
  ASSERT_TRUE(Listener());
  EXPECT_EQ(Listener()->gameObject()->name(), "AppLovinEventListener");
}

TEST_F(AdsMediationModuleTest, WithoutAKeyTheListenerExistsButNoAdIsRequested) {
  Build(Config({1}));
  auto* ids = static_cast<ZarvoSDK::IDHolderManager*>(core->iDHolder.get());
  // Swaps in an ID holder built on an empty source. This works after Build because the key is not
  // looked up until the first consent update.
  ids->moduleIds["AppLovin IDs"] = std::make_unique<ZarvoSDK::AppLovinIDHolder>(std::make_shared<ZarvoSDK::ZvIDHolder>());
  ads->ConsentUpdate(true);
  rt.RunSeconds(1.0);
  EXPECT_TRUE(Listener());
  // Not even SetSdkKey is recorded: the missing key stops the start before the SDK is touched,
  // though the listener has been made by then.
  EXPECT_TRUE(sdk->calls.empty());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[ZvLog - ERROR] AppLovin SDK Key: (null), can't initialize SDK"));
}

// Counts every callback in one number, so a test can show that nothing at all was reported,
// whichever method might have been called.
struct Probe : ZarvoSDK::IBundlePublicCallback {
  void FullscreenAdDisplayed(AdFormat) override { ++events; }
  void BannerDisplayed() override { ++events; }
  void FullscreenAdClosed(AdFormat) override { ++events; }
  void BannerRemoved() override { ++events; }
  void BannerFailedToDisplay() override { ++events; }
  void InterstitialStatusChanged(bool) override { ++events; }
  void RewardedVideoStatusChanged(bool) override { ++events; }
  int events = 0;
};

TEST_F(AdsMediationModuleTest, EventTextsActOnTheirFirstMarkerOnly) {
  Build(Config({1}));
  ads->ConsentUpdate(true);
  Probe probe;
  // Attached after ConsentUpdate, so anything reported during the start is not counted.
  core->SetBundleCallback(&probe);
  Listener()->onAppLovinEventReceived("DISPLAYEDINTER");
  Listener()->onAppLovinEventReceived("nothing we know");
  EXPECT_EQ(probe.events, 0) << "an interstitial display is reported by the show request, not by the SDK's event";
  Listener()->onAppLovinEventReceived("LOADBANNERFAILED");
  EXPECT_EQ(probe.events, 1);
  EXPECT_TRUE(log->Contains("[ZvLog - INFOS] Ad availability for BANNER (changed to False"));
}

TEST_F(AdsMediationModuleTest, ARewardGoesToThePlacementsDelegateWithItsParametersOnce) {
  Build(Config({1}, {1}));
  ads->ConsentUpdate(true);
  // Half a second is enough for the scripted 0.1 second rewarded load to finish.
  rt.RunSeconds(0.5);
  ASSERT_TRUE(core->IsRewardedVideoReady());
  std::vector<std::string> got;
  // The delegate may be called with null parameters, which are recorded as "none".
  core->AddRewardDelegate("callback_rv_received", [&](const SDKObjectMap* p) {
    got.push_back(p ? p->Find("coins")->ToText() : "none");
  });
  SDKObjectMap params{{"coins", 25}};
  core->ShowRewardedVideo("callback_rv_received", &params);
  EXPECT_EQ(sdk->calls.back(), "ShowRewardedInterstitial()");
  // The first approval uses up the parameters given to ShowRewardedVideo. The delegate stays
  // registered, so the second approval still calls it, but with null: "25", then "none".
  Listener()->onAppLovinEventReceived("REWARDAPPROVED");
  Listener()->onAppLovinEventReceived("REWARDAPPROVED");
  EXPECT_EQ(got, (std::vector<std::string>{"25", "none"}));
  EXPECT_TRUE(log->Contains("RewardApproved from AppLovin callback"));
}

TEST_F(AdsMediationModuleTest, TheBannerIsShownWhereAskedAndRemovedOnlyWhenCreated) {
  Build(Config({1}));
  ads->ConsentUpdate(true);
  // The start has already recorded calls, so the removal is judged by the count staying the same.
  size_t before = sdk->calls.size();
  core->RemoveBanner();
  EXPECT_TRUE(log->Contains("[ZvLog - INFOS] No banner created. RemoveBanner not called"));
  EXPECT_EQ(sdk->calls.size(), before);
  core->CreateBanner(ZarvoSDK::BannerPosition::TOPRIGHT);
  EXPECT_EQ(sdk->calls.back(), "ShowAd(right, top)");
  core->RemoveBanner();
  EXPECT_EQ(sdk->calls.back(), "HideAd()");
}

TEST_F(AdsMediationModuleTest, WithoutAUnitEveryRequestWarns) {
  Build(Config({1}));
  // After this the fixture's unit pointer must not be used, as the module has let go of the
  // object.
  ads->unit.reset();
  EXPECT_FALSE(ads->IsRewardedVideoReady(std::nullopt));
  ads->ShowInterstitial(std::nullopt);
  EXPECT_TRUE(log->Contains("[ZvLog - WARNING] No Ads Mediation Unit found. Can't check if RV is ready"));
  EXPECT_TRUE(log->Contains("[ZvLog - WARNING] No Ads Mediation Unit found. Can't show interstitial"));
}

}  // namespace

#include "Core.SDKBundleLite/Impl/Ads/AdPlaceholderView.h"

namespace {

TEST_F(AdsMediationModuleTest, AShownInterstitialIsAPlaceholderWhoseCloseControlComesLaterAndClosesIt) {
  auto config = Config({1});
  config->showPlaceholders = true;
  config->closeAfterSeconds = 2.0f;
  Build(config);
  ads->ConsentUpdate(true);
  rt.RunSeconds(0.5);
  core->ShowInterstitial();
  auto* view = engine::Object::FindObjectOfType<ZarvoSDK::AdPlaceholderView>();
  ASSERT_TRUE(view) << "the placeholder is on screen";
  EXPECT_FALSE(view->closeButton->gameObject()->activeSelf());
  // Just past the two seconds set in closeAfterSeconds, so the close control has become active.
  rt.RunSeconds(2.1);
  ASSERT_TRUE(view->closeButton->gameObject()->activeSelf());
  view->closeButton->Press();
  // Pressing does not remove the view on the spot for certain; the extra frames let the closing
  // finish before the search.
  rt.RunSeconds(0.2);
  EXPECT_FALSE(engine::Object::FindObjectOfType<ZarvoSDK::AdPlaceholderView>());
  EXPECT_TRUE(log->Contains("[ZvLog - INFOS] AdFormat INTER closed"));
}

TEST_F(AdsMediationModuleTest, AShownBannerIsAStripUntilRemoved) {
  auto config = Config({1});
  config->showPlaceholders = true;
  Build(config);
  ads->ConsentUpdate(true);
  core->CreateBanner(ZarvoSDK::BannerPosition::BOTTOM);
  ASSERT_TRUE(engine::Object::FindObjectOfType<ZarvoSDK::AdPlaceholderView>());
  // The strip is there right after CreateBanner, while the displayed message is checked only once
  // the 0.1 second load has had time to end.
  rt.RunSeconds(0.5);
  EXPECT_TRUE(log->Contains("[ZvLog - INFOS] AdFormat BANNER displayed"));
  core->RemoveBanner();
  rt.RunSeconds(0.2);
  EXPECT_FALSE(engine::Object::FindObjectOfType<ZarvoSDK::AdPlaceholderView>());
}

}  // namespace
