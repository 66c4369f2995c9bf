// The game's face of the bundle: connected by Initialize, readiness flags from notifications,
// rewarded videos with their callbacks, and failures inside custom events.
#include "src/Core.SDKBundleLite/SDKTestSupport.h"

#include "Core.SDKBundleLiteProvider/Impl/SDKBundleLiteService.h"
#include "Core.SDKBundleLite/Api/NetworkError.h"
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"

namespace {

using namespace sdk_test;
using core::Runtime::Services::SDKBundleLiteService;
using ZarvoSDK::SDKObjectMap;

// Gives each test a service that is already connected. The core has to be made before Initialize,
// which can connect only to an existing core; the test that needs an unconnected service uses
// SDKFixture directly.
class SDKBundleLiteServiceTest : public SDKFixture {
 protected:
  void SetUp() override {
    MakeCore();
    service = std::make_shared<SDKBundleLiteService>();
    service->Initialize();
  }
  std::shared_ptr<SDKBundleLiteService> service;
};

// Nothing is called beyond the fixture's setup, so both results come from Initialize. The logged
// key, callback_rv_received, is the one under which the service later gets its rewards.
TEST_F(SDKBundleLiteServiceTest, InitializeStartsConsentAndTheBundleReportsItsConclusion) {
  EXPECT_TRUE(service->isConsentLaw());
  EXPECT_TRUE(log->Contains("[ZvLog - DEBUG] Add callback_rv_received in RewardDelegate list"));
}

TEST_F(SDKBundleLiteServiceTest, ReadinessFlagsFollowTheLastNotification) {
  service->RewardedVideoStatusChanged(true);
  service->RewardedVideoStatusChanged(false);
  service->BannerDisplayed();
  service->BannerRemoved();
  // Raised and not lowered, unlike the other two flags, so a notification that changed the wrong
  // flag would show up.
  service->InterstitialStatusChanged(true);
  EXPECT_FALSE(service->IsRewardVideoReady());
  EXPECT_FALSE(service->IsBannerDisplayed());
  EXPECT_TRUE(service->IsInterstitialReady());
}

TEST_F(SDKBundleLiteServiceTest, ARewardReachesTheCallbackWithItsParametersOnce) {
  std::vector<std::string> got;
  SDKObjectMap params{{"gift", "coins"}};
  service->ShowAd(params, [&](const SDKObjectMap& p) { got.push_back(p.Find("gift")->ToText()); });
  service->OnRewardReceived(&params);
  // The first reward uses up the waiting callback, so the second finds none and got keeps its
  // single "coins".
  service->OnRewardReceived(&params);
  EXPECT_EQ(got, (std::vector<std::string>{"coins"}));
}

TEST_F(SDKBundleLiteServiceTest, AShowWithoutParametersReplacesTheStoredOnesForTheNextReward) {
  int plain = 0, withParams = 0;
  service->ShowAd(SDKObjectMap{{"a", 1}}, [&](const SDKObjectMap&) { ++withParams; });
  service->ShowAd([&] { ++plain; });
  // Index 1 is the ads module by registry order. If that order changes, the cast gives null and
  // the assertion below stops the test.
  auto* ads = dynamic_cast<ZarvoSDK::AdsMediationModule*>(ZarvoSDK::ZarvoSDKCore::Instance()->modules()[1].get());
  ASSERT_TRUE(ads);
  // Sends the reward by the full route: the ads module finds the delegate by this key, and the
  // service answers with what the last ShowAd stored. That call had no parameters, so only the
  // plain callback runs.
  ads->RewardedVideoReward("callback_rv_received");
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(withParams, 0) << "its callback stays registered for a later reward";
}

TEST_F(SDKBundleLiteServiceTest, WithoutObserverListsShowAdStillAsksForTheVideo) {
  // With the list gone the service has nowhere to keep a plain callback. The request must still go
  // on to the ads module, and the later reward must cope with the missing list.
  service->OnShowedRewardVideo.reset();
  service->ShowAd([] { FAIL() << "no list keeps the callback"; });
  service->OnRewardReceived(nullptr);
  EXPECT_TRUE(log->Contains("[ZvLog - DEBUG] Final Ad Unit for RV = "));
}

TEST_F(SDKBundleLiteServiceTest, AFailureInsideACustomEventIsLoggedAsWhatItIsAndTheCallerGoesOn) {
  // Reports itself as initialized and finishes Init at once, so events can be sent without
  // waiting. Each event then runs the failure chosen by the current case.
  struct Throwing : ZarvoSDK::IFacebookSdk {
    bool IsInitialized() override { return true; }
    void Init(std::function<void()> done, std::function<void(bool)>) override { done(); }
    void ActivateApp() override {}
    void LogAppEvent(const std::string&, std::optional<float>, const SDKObjectMap*) override { fail(); }
    std::function<void()> fail;
  };
  // For the network case, logged is the text to look for by itself; for the others it is the end
  // of a message that starts with dropped.
  struct Case {
    const char* name;
    std::function<void()> fail;
    const char* logged;
  };
  const std::string dropped = "SDKBundleLiteService.SendCustomEvent: event \"shop_open\" failed (";
  // The int covers a thrown value that is not a std::exception and so has no what() text to log.
  const Case cases[] = {
      {"vendor unreachable", [] { throw ZarvoSDK::NetworkError("host unreachable"); }, "No internet connection"},
      {"other fault", [] { throw std::invalid_argument("bad parameter name"); }, "bad parameter name); it is dropped"},
      {"not an exception", [] { throw 7; }, "an unknown failure); it is dropped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sdk = std::make_shared<Throwing>();
    sdk->fail = c.fail;
    ZarvoSDK::FacebookAnalyticsSDK::SharedSdk() = sdk;
    auto* analytics = dynamic_cast<ZarvoSDK::AnalyticsModule*>(ZarvoSDK::ZarvoSDKCore::Instance()->modules()[0].get());
    // The new sdk is set and the list emptied before Init, so that no network from the setup or an
    // earlier round receives the event.
    analytics->networks.clear();
    analytics->Init();
    // The first round logs "No internet connection"; left in place, it would break the check that
    // later rounds do not.
    log->Clear();
    service->SendCustomEvent("shop_open", "tab", core::api::Runtime::SDKBundle::SDKObject("burgers"));
    // Converted to std::string because comparing two const char* values would compare addresses.
    const bool network = std::string(c.logged) == "No internet connection";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, network ? c.logged : dropped + c.logged));
    EXPECT_EQ(log->Contains("No internet connection"), network) << "only an unreachable vendor is a lost connection";
  }
}

TEST_F(SDKBundleLiteServiceTest, TheCoreKeepsTheConnectedServiceAsLongAsItLivesAndNoLonger) {
  std::weak_ptr<SDKBundleLiteService> weak = service;
  // Gives up the fixture's own share, so from here on only the core's side can keep the service
  // alive.
  service.reset();
  EXPECT_FALSE(weak.expired()) << "the bundle calls it back through plain pointers: it must stay";
  // Destroys at once, without waiting for a frame, so the next line can already expect the service
  // to be released.
  engine::Object::DestroyImmediate(ZarvoSDK::ZarvoSDKCore::Instance()->gameObject());
  EXPECT_TRUE(weak.expired()) << "the service kept itself alive after its core was gone";
}

TEST_F(SDKFixture, CallsBeforeInitializeAreRefusedWithAnErrorAndDoNothing) {
  SDKBundleLiteService service;
  bool called = false;
  service.ShowInterstitial();
  service.ShowAd([&] { called = true; });
  service.TrackEvent("early", {});
  service.AcquisitionTrackEvent("early", "k", "v");
  service.OnRewardReceived(nullptr);  // a refused ShowAd keeps no callback
  // Each refused call must name itself in its own error. OnRewardReceived is not in the list: for
  // it, the test asks only that the callback stays unused.
  for (const char* call : {"ShowInterstitial", "ShowAd", "TrackEvent", "AcquisitionTrackEvent"})
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, std::string("SDKBundleLiteService.") + call +
                                                           ": the bundle is not connected (Initialize() must run once the core "
                                                           "exists); nothing done"))
        << call;
  EXPECT_FALSE(called);
}

}  // namespace
