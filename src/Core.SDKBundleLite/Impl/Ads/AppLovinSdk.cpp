/*
 * Plays the part of an ads SDK inside the process. A load picks its outcome from the config's
 * schedule and queues an event text; when that text comes due, OnEvent sets the ready flag and the
 * listener hears of it. A show call spends the flag, notes in _showing what is on screen and opens
 * a placeholder, and CloseFullscreen turns that note into the closing events. Events travel
 * through Deliver, which needs an active listener object to run its routine on.
 */
#include "Core.SDKBundleLite/Impl/Ads/AppLovinSdk.h"

#include "Core.SDKBundleLite/Impl/Ads/AdPlaceholderView.h"
#include "Core.SDKBundleLite/Impl/Ads/AppLovinMediationUnit.h"
#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/StandInRecord.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

namespace ZarvoSDK {

namespace {
const char* FULLSCREEN_TEMPLATE = "ZarvoSDK/AdPlaceholder";
const char* BANNER_TEMPLATE = "ZarvoSDK/BannerPlaceholder";

}  // namespace

// The listener is a child of the ads module, which owns this stand-in: while it is alive, so is
// the stand-in, and its routines end with it.
engine::Routine AppLovinSdkStandIn::DeliverLater(AppLovinSdkStandIn* sdk, engine::Ref<AppLovinEventListener> listener,
                                                 std::string text, float seconds) {
  if (seconds > 0.0f) co_await engine::WaitForSeconds{seconds};
  else co_await engine::NextFrame{};
  // The listener may have been destroyed during the wait, so it is tested again after the
  // suspension.
  if (!listener) co_return;
  // The ready flag is set before the listener runs, so a handler that asks at once whether the ad
  // is ready gets true.
  sdk->OnEvent(text);
  listener->onAppLovinEventReceived(text);
}

namespace {

engine::Routine RevealCloseLater(engine::Ref<AdPlaceholderView> view, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (view) view->RevealClose();
}

const char* Name(IAppLovinSdk::Horizontal h) {
  return h == IAppLovinSdk::Horizontal::Left ? "left" : h == IAppLovinSdk::Horizontal::Right ? "right" : "center";
}
const char* Name(IAppLovinSdk::Vertical v) {
  return v == IAppLovinSdk::Vertical::Top ? "top" : v == IAppLovinSdk::Vertical::Bottom ? "bottom" : "center";
}

// Returns null when the template is absent, so a game without these assets still runs through the
// show calls, just without a picture.
AdPlaceholderView* MakePlaceholder(const char* path) {
  if (!engine::Resources::Exists(std::string(path) + ".json")) return nullptr;
  engine::GameObject* original = engine::Resources::Load<engine::GameObject>(path);
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original);
  if (!copy) return nullptr;
  engine::Object::DontDestroyOnLoad(copy);
  return copy->GetComponent<AdPlaceholderView>();
}
}  // namespace

// The text goes to the log, the shared record and the local list; the move comes last because the
// two lines before it still read the string.
void AppLovinSdkStandIn::Record(std::string call) {
  ZvLog::Log("[AppLovin stand-in] " + call, ZvLogLevel::DEBUG);
  StandInRecord::Append("AdsMediationModule", call);
  calls.push_back(std::move(call));
}

AppLovinSdkStandIn::AppLovinSdkStandIn() {
  if (engine::Resources::Exists(std::string(AdsStandInConfig::RESOURCE_PATH) + ".json"))
    config = engine::Resources::Load<AdsStandInConfig>(AdsStandInConfig::RESOURCE_PATH);
  // Covers both a missing asset and a failed load. The load and show methods read config without a
  // null test, so both constructors must leave it set.
  if (!config) config = std::make_shared<AdsStandInConfig>();
}

AppLovinSdkStandIn::AppLovinSdkStandIn(std::shared_ptr<AdsStandInConfig> c) : config(std::move(c)) {
  if (!config) config = std::make_shared<AdsStandInConfig>();
}

void AppLovinSdkStandIn::SetSdkKey(const std::string&) { Record("SetSdkKey(***)"); }  // the key itself stays out of records and logs
void AppLovinSdkStandIn::SetHasUserConsent(const std::string& consent) { Record("SetHasUserConsent(" + consent + ")"); }
void AppLovinSdkStandIn::SetIsAgeRestrictedUser(const std::string& r) { Record("SetIsAgeRestrictedUser(" + r + ")"); }
void AppLovinSdkStandIn::InitializeSdk() { Record("InitializeSdk()"); }
void AppLovinSdkStandIn::SetUnityAdListener(const std::string& objectName, AppLovinEventListener* listener) {
  Record("SetUnityAdListener(" + objectName + ")");
  _listener = listener;
}

// The counter picks the entry modulo the schedule's size: with {1, 0, 0}, loads 0 to 4 give
// success, failure, failure, success, failure. An empty schedule is tested first, which also
// avoids a modulo by zero.
bool AppLovinSdkStandIn::NextLoadSucceeds(const std::vector<int32_t>& schedule, size_t& counter) const {
  bool ok = schedule.empty() ? true : schedule[counter % schedule.size()] != 0;
  ++counter;
  return ok;
}

void AppLovinSdkStandIn::Deliver(std::string text, float seconds) {
  // With no listener, or an inactive one, the event is dropped, not queued. A load answered this
  // way leaves its ready flag false, since OnEvent runs only from the routine.
  if (!_listener || !_listener->gameObject()->activeInHierarchy()) return;
  _listener->StartRoutine(DeliverLater(this, _listener, std::move(text), seconds));
}

void AppLovinSdkStandIn::PreloadInterstitial() {
  Record("PreloadInterstitial()");
  bool ok = NextLoadSucceeds(config->interstitialLoads, _interLoads);
  // A new load gives up an ad that was already ready; the flag comes back only when the success
  // event is delivered.
  _interReady = false;
  Deliver(ok ? "LOADEDINTER" : "LOADINTERFAILED", config->loadSeconds);
}

void AppLovinSdkStandIn::ShowInterstitial() {
  Record("ShowInterstitial()");
  if (!_interReady) return;
  _interReady = false;
  _showing = Showing::Interstitial;
  Deliver("DISPLAYEDINTER", 0.0f);
  OpenFullscreen("Interstitial ad (stand-in)");
}

void AppLovinSdkStandIn::LoadIncentInterstitial() {
  Record("LoadIncentInterstitial()");
  bool ok = NextLoadSucceeds(config->rewardedLoads, _rewardedLoads);
  _rewardedReady = false;
  Deliver(ok ? "LOADEDREWARDED" : "LOADREWARDEDFAILED", config->loadSeconds);
}

void AppLovinSdkStandIn::ShowRewardedInterstitial() {
  Record("ShowRewardedInterstitial()");
  if (!_rewardedReady) return;
  _rewardedReady = false;
  _showing = Showing::Rewarded;
  OpenFullscreen("Rewarded video (stand-in)");
}

void AppLovinSdkStandIn::ShowAd(Horizontal h, Vertical v) {
  Record(std::string("ShowAd(") + Name(h) + ", " + Name(v) + ")");
  bool ok = NextLoadSucceeds(config->bannerLoads, _bannerLoads);
  // A failed load returns here and leaves a banner placeholder from an earlier call on screen.
  if (!ok) return Deliver("LOADBANNERFAILED", config->loadSeconds);
  Deliver("LOADEDBANNER", config->loadSeconds);
  Deliver("DISPLAYEDBANNER", config->loadSeconds);
  // An existing strip is kept, so repeated calls do not stack banners. It appears at once, while
  // the two events wait for loadSeconds.
  if (config->showPlaceholders && !_bannerPlaceholder)
    if (AdPlaceholderView* view = MakePlaceholder(BANNER_TEMPLATE)) {
      view->SetLabel("Banner ad (stand-in)");
      _bannerPlaceholder = view->gameObject();
    }
}

void AppLovinSdkStandIn::HideAd() {
  Record("HideAd()");
  if (_bannerPlaceholder) engine::Object::Destroy(_bannerPlaceholder.get());
  _bannerPlaceholder.reset();
  Deliver("HIDDENBANNER", 0.0f);
}

void AppLovinSdkStandIn::OpenFullscreen(const std::string& label) {
  // With placeholders off there is no close control, so _showing stays set until CloseFullscreen
  // is called directly.
  if (!config->showPlaceholders) return;
  AdPlaceholderView* view = MakePlaceholder(FULLSCREEN_TEMPLATE);
  if (!view) return;
  view->SetLabel(label);
  view->onClose = [this] { CloseFullscreen(); };
  _fullscreenPlaceholder = view->gameObject();
  view->StartRoutine(RevealCloseLater(view, config->closeAfterSeconds));
}

void AppLovinSdkStandIn::CloseFullscreen() {
  if (_fullscreenPlaceholder) engine::Object::Destroy(_fullscreenPlaceholder.get());
  _fullscreenPlaceholder.reset();
  // The state is copied and cleared before the events go out, so a second close finds None and
  // sends nothing.
  Showing was = _showing;
  _showing = Showing::None;
  if (was == Showing::Interstitial) Deliver("HIDDENINTER", 0.0f);
  if (was == Showing::Rewarded) {
    Deliver("REWARDAPPROVED", 0.0f);
    Deliver("HIDDENREWARDED", 0.0f);
  }
}

void AppLovinSdkStandIn::OnEvent(const std::string& text) {
  if (text == "LOADEDINTER") _interReady = true;
  if (text == "LOADEDREWARDED") _rewardedReady = true;
}

}  // namespace ZarvoSDK
