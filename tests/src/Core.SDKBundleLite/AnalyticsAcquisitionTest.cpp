// Analytics and attribution: events before consent, networks by name, events stored while the
// SDK starts, opt-in and opt-out of the attribution SDK, and what its events carry.
#include "src/Core.SDKBundleLite/SDKTestSupport.h"

namespace {

using namespace sdk_test;
using ZarvoSDK::AcquisitionModule;
using ZarvoSDK::AnalyticsModule;
using ZarvoSDK::FacebookSdkStandIn;
using ZarvoSDK::SDKObjectMap;
using ZarvoSDK::SDKStringMap;
using ZarvoSDK::TenjinSdkStandIn;

class AnalyticsAcquisitionTest : public SDKFixture {
 protected:
  void SetUp() override {
    core = MakeCore({.forceGrantConsent = false});  // no protocol: nothing decided until a test says
    // The modules are found by type, not by position, so their order in the core doesn't matter.
    // The pointers are borrowed and last only as long as the core's own list.
    for (auto& m : core->modules()) {
      if (auto* a = dynamic_cast<AnalyticsModule*>(m.get())) analytics = a;
      if (auto* a = dynamic_cast<AcquisitionModule*>(m.get())) acquisition = a;
    }
    ASSERT_TRUE(analytics && acquisition);
  }
  FacebookSdkStandIn& facebook() { return static_cast<FacebookSdkStandIn&>(*ZarvoSDK::FacebookAnalyticsSDK::SharedSdk()); }
  TenjinSdkStandIn& tenjin() { return static_cast<TenjinSdkStandIn&>(*ZarvoSDK::TenjinSDK::SharedSdk()); }
  ZarvoSDK::ZarvoSDKCore* core = nullptr;
  AnalyticsModule* analytics = nullptr;
  AcquisitionModule* acquisition = nullptr;
};

TEST_F(AnalyticsAcquisitionTest, AnEventBeforeConsentIsOnlyLogged) {
  // Drops the lines written during start-up, so the line found below must come from this
  // TrackEvent call.
  log->Clear();
  analytics->TrackEvent("level_up", nullptr);
  EXPECT_TRUE(log->Contains("[ZvLog - INFOS] [AnalyticsModule] Tracking event level_up"));
  EXPECT_TRUE(facebook().calls.empty());
}

TEST_F(AnalyticsAcquisitionTest, EventsReachTheNetworksExactlyAsSentAndANamedNetworkOnly) {
  analytics->ConsentUpdate(true);
  // A number, a bool and a text. The bool is expected as True, and the pairs in the order given
  // here: sorted keys would put boss first.
  SDKObjectMap params{{"score", 12}, {"boss", true}, {"name", "Grill"}};
  core->AnalyticsTrackEvent("level_up", &params);
  core->AnalyticsTrackEvent("opened", nullptr, std::string("Facebook"));
  core->AnalyticsTrackEvent("lost", nullptr, std::string("Nowhere"));
  // Comparing the whole list also checks what is absent: Init() and ActivateApp() come once, from
  // the consent, and the event for Nowhere leaves no call, only the warning checked below.
  EXPECT_EQ(facebook().calls, (std::vector<std::string>{"Init()", "ActivateApp()", "LogAppEvent(level_up, {(score,12), (boss,True), (name,Grill)})",
                                                        "LogAppEvent(opened, none)"}));
  EXPECT_TRUE(log->Contains("[ZvLog - DEBUG] [AnalyticsModule] Event params: (score,12)  (boss,True)  (name,Grill) "));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[ZvLog - WARNING] [AnalyticsModule] Didn't find specific network Nowhere in the network list."));
}

TEST_F(AnalyticsAcquisitionTest, EventsWhileTheSdkStartsAreStoredThenSentInOrder) {
  // Must be set before the consent, because ConsentUpdate(true) calls Init() at once. The SDK then
  // counts as starting until CompleteInit().
  facebook().deferInit = true;
  analytics->ConsentUpdate(true);
  core->AnalyticsTrackEvent("first", nullptr);
  core->AnalyticsTrackEvent("second", nullptr);
  ASSERT_EQ(analytics->networks.size(), 1u);
  EXPECT_EQ(analytics->networks[0]->storedEvent.size(), 2u);
  EXPECT_EQ(facebook().calls, (std::vector<std::string>{"Init()"}));
  // Completing the start activates the app first, then sends the stored events in the order they
  // were tracked and empties the store.
  facebook().CompleteInit();
  EXPECT_EQ(facebook().calls, (std::vector<std::string>{"Init()", "ActivateApp()", "LogAppEvent(first, none)", "LogAppEvent(second, none)"}));
  EXPECT_TRUE(analytics->networks[0]->storedEvent.empty());
}

TEST_F(AnalyticsAcquisitionTest, AttributionWithoutConsentNeverStartsAndDropsEvents) {
  acquisition->ConsentUpdate(false);
  SDKStringMap p{{"k", "v"}};
  core->AcquisitionTrackEvent("purchase", &p);
  EXPECT_TRUE(tenjin().calls.empty());
  EXPECT_TRUE(log->Contains("[ZvLog - WARNING] Acquisition SDK not initialize because module does not have consent"));
  EXPECT_TRUE(log->Contains("[ZvLog - WARNING] Event not tracked because module does not have consent."));
}

TEST_F(AnalyticsAcquisitionTest, AttributionOptsInThenOutAndSendsOnlyTheFirstParameterValue) {
  acquisition->ConsentUpdate(true);
  SDKStringMap p{{"first", "one"}, {"second", "two"}};
  core->AcquisitionTrackEvent("purchase", &p);
  core->AcquisitionTrackEvent("bare", nullptr);
  acquisition->ConsentUpdate(false);
  // Each step fetches the instance anew, hence four GetInstance(***) entries: opt-in with connect,
  // two events, opt-out. The purchase carries "one", the value of the first pair; its key and the
  // whole second pair are not sent. With null parameters the event goes out by name alone.
  EXPECT_EQ(tenjin().calls, (std::vector<std::string>{"GetInstance(***)", "OptIn()", "Connect()", "GetInstance(***)", "SendEvent(purchase, one)",
                                                      "GetInstance(***)", "SendEvent(bare)", "GetInstance(***)", "OptOut()"}));
  EXPECT_TRUE(log->Contains("DEBUG_TENJIN -> TrackEvent -> Tenjin Event purchase should be send"));
}

}  // namespace

#include "Core.SDKBundleLite/Impl/ConsentPreviewPanel.h"
#include "engine/core/Application.h"

namespace {

TEST_F(AnalyticsAcquisitionTest, TheDevPreviewListsEachModulesConsentAndEveryCallAsMade) {
  core->SetProtocol(&protocol);  // no law, no answer from the (closed) service yet: all false
  ASSERT_TRUE(TickUntil([&] { return protocol.accepted > 0; }));
  // Given to the module directly, past the core. That is why the text expected below says consent
  // False for Analytics and yet lists its calls: the two come from different sources.
  analytics->ConsentUpdate(true);
  ZarvoSDK::SDKObjectMap params{{"score", 3}};
  core->AnalyticsTrackEvent("level_up", &params);
  const std::string text = ZarvoSDK::ConsentPreviewPanel::Describe();
  EXPECT_NE(text.find("Law: (none yet)   Status: UNKNOWN"), std::string::npos) << text;
  EXPECT_NE(text.find("Analytics: consent False\n  Init()\n  ActivateApp()\n  LogAppEvent(level_up, {(score,3)})\n"), std::string::npos) << text;
  EXPECT_NE(text.find("AdsMediationModule: consent False\n  SetSdkKey(***)\n  SetHasUserConsent(false)"), std::string::npos) << text;
  EXPECT_NE(text.find("Acquisition: consent False\n  (nothing sent)"), std::string::npos) << text;
}

TEST_F(SDKFixture, ADevRunShowsThePreviewPanel) {
  // The flag is global, so it is on just around MakeCore() and off again before the first
  // assertion that could end the test and leave it set for later ones.
  engine::Application::SetDevelopmentBuild(true);
  MakeCore();
  engine::Application::SetDevelopmentBuild(false);
  auto* panel = engine::Object::FindObjectOfType<ZarvoSDK::ConsentPreviewPanel>();
  ASSERT_TRUE(panel);
  rt.Tick();
  ASSERT_TRUE(panel->body);
  EXPECT_NE(panel->body->text().find("Law: NONE   Status: OPTIN"), std::string::npos) << panel->body->text();

  // Many calls: the panel stays clear of the screen's bottom part and shows the newest calls,
  // the older ones summed up; the record itself keeps a bounded number.
  const size_t before = ZarvoSDK::StandInRecord::Modules()["Analytics"].calls.size();
  // Fifty more than the record keeps, so at least the fifty oldest calls must be dropped.
  const size_t made = ZarvoSDK::StandInRecord::KEPT_PER_MODULE + 50;
  for (size_t i = 0; i < made; ++i) ZarvoSDK::StandInRecord::Append("Analytics", "LogAppEvent(e" + std::to_string(i) + ", none)");
  auto& analyticsRecord = ZarvoSDK::StandInRecord::Modules()["Analytics"];
  EXPECT_EQ(analyticsRecord.calls.size(), ZarvoSDK::StandInRecord::KEPT_PER_MODULE);
  EXPECT_EQ(analyticsRecord.calls.back(), "LogAppEvent(e" + std::to_string(made - 1) + ", none)");
  panel->Refresh();
  ASSERT_TRUE(panel->panel);
  auto* screen = dynamic_cast<engine::RectTransform*>(panel->panel->parent());
  ASSERT_TRUE(screen);
  // Height left for the panel: on a screen 1000 high, with the panel at y -20 and a clearance of
  // 300, it is 680. The next line allows half a unit for rounding.
  const float room = screen->rect().height + panel->panel->anchoredPosition().y - panel->bottomClearance;
  EXPECT_LE(panel->panel->rect().height, room + 0.5f);
  const std::string& shown = panel->body->text();
  EXPECT_NE(shown.find("LogAppEvent(e" + std::to_string(made - 1) + ", none)\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("LogAppEvent(e0, none)"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" earlier calls (in the log)"), std::string::npos) << shown;
  // Whatever the record let go, the summing line still counts every call made.
  const std::string describe14 = ZarvoSDK::ConsentPreviewPanel::Describe(14);
  // If start-up made 2 calls and the record keeps N, the total is 2 + N + 50, and with 14 shown
  // the line must say N + 38. The record holds only N calls, so its size alone can't give this
  // count.
  EXPECT_NE(describe14.find("... " + std::to_string(before + made - 14) + " earlier calls"), std::string::npos) << describe14;
}

}  // namespace
