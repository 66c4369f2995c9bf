/*
 * Drives the ads SDK for interstitials, rewarded videos and the banner, and turns the SDK's event
 * texts back into callbacks. Initialize has to come first, because it builds the format units and
 * the listener and gives the SDK its key and consent. Full-screen loads pass through the delay
 * requester of their unit, while shows go straight to the SDK. The listener closes the circle: a
 * failed load or a hidden full-screen ad asks for the next load, and a successful load resets the
 * delay.
 */
#include "Core.SDKBundleLite/Impl/Ads/AppLovinMediationUnit.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ZarvoSDK {

// The first holder wins: a second one is logged and dropped, so the IDs can't change once set.
void AdsMediationUnit::SetIDHolder(InternalIDHolder* holder) {
  if (id_holder) return ZvLog::Log("ID Holder already set", ZvLogLevel::DEBUG);
  id_holder = holder;
}

// Each format unit has its own requester, so failures of one format don't lengthen the waits of
// another.
AppLovinInterUnit::AppLovinInterUnit(engine::Component* host, IAppLovinSdk& sdk) : _sdk(sdk) {
  delayerRequester = std::make_unique<DelayRequester>(host, AdFormat::INTER);
}
void AppLovinInterUnit::RequestInterstitial(const AdUnit&) {
  // With an ad already loaded no wait is started, so the delay doesn't grow either.
  if (_sdk.HasPreloadedInterstitial()) return;
  // The request may run seconds later, so it captures the SDK rather than this unit; the SDK must
  // still exist when the wait ends.
  delayerRequester->Ask([&sdk = _sdk] { sdk.PreloadInterstitial(); });
}
void AppLovinInterUnit::ShowInterstitial(const AdUnit&) { _sdk.ShowInterstitial(); }

AppLovinRVUnit::AppLovinRVUnit(engine::Component* host, IAppLovinSdk& sdk) : _sdk(sdk) {
  delayerRequester = std::make_unique<DelayRequester>(host, AdFormat::RV);
}
void AppLovinRVUnit::RequestRewardedVideo(const AdUnit&) {
  if (_sdk.IsIncentInterstitialReady()) return;
  delayerRequester->Ask([&sdk = _sdk] { sdk.LoadIncentInterstitial(); });
}
void AppLovinRVUnit::ShowRewardedVideo(const AdUnit&) { _sdk.ShowRewardedInterstitial(); }

AppLovinBannerUnit::AppLovinBannerUnit(engine::Component* host, IAppLovinSdk& sdk) : _sdk(sdk) {
  delayerRequester = std::make_unique<DelayRequester>(host, AdFormat::BANNER);
}
void AppLovinBannerUnit::ShowBanner(BannerPosition position, const AdUnit&) {
  using H = IAppLovinSdk::Horizontal;
  using V = IAppLovinSdk::Vertical;
  // These starting values also serve the CENTER case, which changes nothing.
  H h = H::Center;
  V v = V::Center;
  switch (position) {
    case BannerPosition::TOP: h = H::Center; v = V::Top; break;
    case BannerPosition::TOPLEFT: h = H::Left; v = V::Top; break;
    case BannerPosition::TOPRIGHT: h = H::Right; v = V::Top; break;
    case BannerPosition::CENTER: break;
    case BannerPosition::BOTTOM: h = H::Center; v = V::Bottom; break;
    case BannerPosition::BOTTOMLEFT: h = H::Left; v = V::Bottom; break;
    case BannerPosition::BOTTOMRIGHT: h = H::Right; v = V::Bottom; break;
  }
  _sdk.ShowAd(h, v);
  // Set on the call, not on the SDK's answer: IsBannerCreated is already true while the banner is
  // still loading or after its load fails.
  bannerCreated = true;
}
void AppLovinBannerUnit::DestroyBanner(const AdUnit&) {
  _sdk.HideAd();
  bannerCreated = false;
}

AppLovinMediationUnit::AppLovinMediationUnit() : sdk(std::make_shared<AppLovinSdkStandIn>()) {}

// The units and the listener are made before the key is looked up, so they exist even when the SDK
// can't be started.
void AppLovinMediationUnit::Initialize(engine::Component* pHost, IAdsMediationCallbacks* pCallbacks, bool consentStatus) {
  callbacks = pCallbacks;
  host = pHost;
  interstitialUnit = std::make_unique<AppLovinInterUnit>(pHost, *sdk);
  rewardedVideoUnit = std::make_unique<AppLovinRVUnit>(pHost, *sdk);
  bannerUnit = std::make_unique<AppLovinBannerUnit>(pHost, *sdk);

  engine::GameObject* listenerObject = engine::GameObject::Create(AppLovinEventListener::OBJECT_NAME);
  if (pHost) listenerObject->transform()->SetParent(pHost->transform(), false);
  auto* listener = listenerObject->AddComponent<AppLovinEventListener>();
  // Both are plain pointers, so the unit and the callbacks must outlive the last event the
  // listener receives.
  listener->appLovinMediationUnit = this;
  listener->alCallbacks = pCallbacks;

  std::optional<std::string> key = id_holder ? id_holder->GetID<std::string>("AppLovin IDs", "SDK Key") : std::nullopt;
  // Leaving here keeps _toldConsent empty, which makes later consent updates do nothing.
  if (!key) return ZvLog::Log("AppLovin SDK Key: (null), can't initialize SDK", ZvLogLevel::ERROR);
  sdk->SetSdkKey(*key);
  // The SDK takes the flags as text, and gets them before it is started.
  sdk->SetHasUserConsent(consentStatus ? "true" : "false");
  sdk->SetIsAgeRestrictedUser("false");
  sdk->InitializeSdk();
  // The listener is registered before the first loads are asked for, so that their answers have a
  // receiver.
  sdk->SetUnityAdListener(AppLovinEventListener::OBJECT_NAME, listener);
  _toldConsent = consentStatus;
  interstitialUnit->RequestInterstitial(std::nullopt);
  rewardedVideoUnit->RequestRewardedVideo(std::nullopt);
}

void AppLovinMediationUnit::UpdateUserConsent(bool status) {
  // Empty means the SDK was never started; an equal value would tell it nothing new.
  if (!_toldConsent || *_toldConsent == status) return;
  ZvLog::Log(std::string("AppLovinMediationUnit: the user's consent changed to ") + BoolText(status) + "; the ads SDK is told",
             ZvLogLevel::INFOS);
  sdk->SetHasUserConsent(status ? "true" : "false");
  _toldConsent = status;
}

void AppLovinMediationUnit::DisplayInterstitial(const AdUnit&) {
  if (!sdk->HasPreloadedInterstitial()) return;
  // Reported here, before the show, because the listener does nothing on DISPLAYEDINTER; reporting
  // there as well would count the ad twice.
  if (callbacks) callbacks->AdDisplayed(AdFormat::INTER, std::nullopt);
  if (interstitialUnit) interstitialUnit->ShowInterstitial(std::nullopt);
}

void AppLovinMediationUnit::DisplayRewardedVideo(const std::string& rvPlacement, const AdUnit&) {
  // The reward event names no placement, so the key is kept here for the listener. It is replaced
  // even when no video is ready.
  last_delegate_key = rvPlacement;
  if (!sdk->IsIncentInterstitialReady()) return;
  if (callbacks) callbacks->AdDisplayed(AdFormat::RV, std::nullopt);
  if (rewardedVideoUnit) rewardedVideoUnit->ShowRewardedVideo(std::nullopt);
}

void AppLovinMediationUnit::DisplayBanner(BannerPosition position, const AdUnit&) {
  if (bannerUnit) bannerUnit->ShowBanner(position, std::nullopt);
}

void AppLovinMediationUnit::RemoveBanner(const AdUnit&) {
  if (bannerUnit) bannerUnit->DestroyBanner(std::nullopt);
}

bool AppLovinMediationUnit::IsInterstitialReady(const AdUnit&) { return sdk->HasPreloadedInterstitial(); }
bool AppLovinMediationUnit::IsRewardedVideoReady(const AdUnit&) { return sdk->IsIncentInterstitialReady(); }
bool AppLovinMediationUnit::IsBannerCreated(const AdUnit&) {
  // The cast holds because Initialize puts an AppLovinBannerUnit here; before that the pointer is
  // null and the answer is false.
  auto* banner = static_cast<AppLovinBannerUnit*>(bannerUnit.get());
  return banner && banner->bannerCreated;
}

// Markers are searched anywhere in the text and the first match in this order wins. None of the
// present markers contains another; a new one that did would have to be tested before the one it
// contains.
void AppLovinEventListener::onAppLovinEventReceived(const std::string& text) {
  AppLovinMediationUnit* unit = appLovinMediationUnit;
  IAdsMediationCallbacks* cb = alCallbacks;
  auto has = [&text](const char* marker) { return text.find(marker) != std::string::npos; };
  auto requestInter = [unit] {
    if (unit && unit->interstitialUnit) unit->interstitialUnit->RequestInterstitial(std::nullopt);
  };
  auto requestRewarded = [unit] {
    if (unit && unit->rewardedVideoUnit) unit->rewardedVideoUnit->RequestRewardedVideo(std::nullopt);
  };
  auto reset = [](FormatUnit* f) {
    if (f) f->ResetDelayer();
  };
  if (has("LOADEDINTER")) {
    if (cb) cb->AdStatusChanged(AdFormat::INTER, true);
    // After a success the next request waits 0 s again.
    reset(unit ? unit->interstitialUnit.get() : nullptr);
  } else if (has("LOADINTERFAILED")) {
    if (cb) cb->AdStatusChanged(AdFormat::INTER, false);
    // Retries slow down: after a reset the request waits 0 s, and if loads keep failing the
    // following ones wait 0.5 s, 1 s, 2 s and so on.
    requestInter();
  } else if (has("DISPLAYEDINTER")) {
  } else if (has("HIDDENINTER")) {
    if (cb) cb->AdClosed(AdFormat::INTER);
    // A shown ad is used up, so the next one is loaded as soon as this one closes.
    requestInter();
  } else if (has("LOADEDREWARDED")) {
    if (cb) cb->AdStatusChanged(AdFormat::RV, true);
    reset(unit ? unit->rewardedVideoUnit.get() : nullptr);
  } else if (has("LOADREWARDEDFAILED")) {
    if (cb) cb->AdStatusChanged(AdFormat::RV, false);
    requestRewarded();
  } else if (has("HIDDENREWARDED")) {
    if (cb) cb->AdClosed(AdFormat::RV);
    requestRewarded();
  } else if (has("REWARDAPPROVED")) {
    engine::Debug::Log("RewardApproved from AppLovin callback");
    // Pays out under the placement of the latest DisplayRewardedVideo call; without a unit there
    // is no key and no reward is reported.
    if (cb && unit) cb->RewardedVideoReward(unit->last_delegate_key);
  } else if (has("LOADEDBANNER")) {
    if (cb) cb->AdStatusChanged(AdFormat::BANNER, true);
    reset(unit ? unit->bannerUnit.get() : nullptr);
  } else if (has("LOADBANNERFAILED")) {
    // Unlike the full-screen formats, a failed banner load asks for no retry here.
    if (cb) cb->AdStatusChanged(AdFormat::BANNER, false);
  } else if (has("DISPLAYEDBANNER")) {
    // The banner is reported as displayed on the SDK's event, not when DisplayBanner is called.
    if (cb) cb->AdDisplayed(AdFormat::BANNER, std::nullopt);
  } else if (has("HIDDENBANNER")) {
    if (cb) cb->AdClosed(AdFormat::BANNER);
  }
}

}  // namespace ZarvoSDK
