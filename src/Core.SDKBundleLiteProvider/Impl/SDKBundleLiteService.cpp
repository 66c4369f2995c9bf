/*
 * Forwards the game's ad, analytics and acquisition requests to the connected core and passes the
 * core's notices on to listener lists. Requests first ask Core() for the connection and go no
 * further without one. A rewarded video makes a round trip: ShowAd stores the callback in a list
 * and asks for the video under REWARD_KEY, and OnRewardReceived later fires that list and empties
 * it. Rewards with and without parameters have separate lists.
 */
#include "Core.SDKBundleLiteProvider/Impl/SDKBundleLiteService.h"

#include "Core.SDKBundleLite/Api/NetworkError.h"
#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "engine/core/Debug.h"

#include <exception>
#include <string>

namespace core::Runtime::Services {

namespace {

/// Runs `send`; a vendor that cannot reach its servers is "No internet connection", any other
/// failure is logged as what it is. The event is dropped either way and the caller goes on.
template <class Send>
void SendGuarded(const char* call, const std::string& eventName, Send&& send) {
  auto failed = [&](const std::string& what) {
    engine::Debug::LogError(engine::LogPrefix(SDKBundleLiteService::kShortName, call) + "event \"" + eventName +
                            "\" failed (" + what + "); it is dropped");
  };
  // Handlers are tried from top to bottom, so NetworkError has to stay ahead of the general ones,
  // or a lost connection could be logged as an ordinary failure. The last one takes thrown values
  // that do not derive from std::exception, so nothing thrown by send reaches the caller.
  try {
    send();
  } catch (const ZarvoSDK::NetworkError&) {
    engine::Debug::LogError("No internet connection");
  } catch (const std::exception& e) {
    failed(e.what());
  } catch (...) {
    failed("an unknown failure");
  }
}

}  // namespace

// Defined here because the header only forward declares ZarvoSDKCore, while this file sees the
// complete type that _core refers to.
SDKBundleLiteService::SDKBundleLiteService() = default;
SDKBundleLiteService::~SDKBundleLiteService() = default;

ZarvoSDK::ZarvoSDKCore* SDKBundleLiteService::Core(const char* call) const {
  // The reference is read afresh on each call, as an engine::Ref reads absent once its object is
  // destroyed. Null can therefore also mean that a core was connected and has since gone.
  ZarvoSDK::ZarvoSDKCore* core = _core.get();
  if (!core)
    engine::Debug::LogError(engine::LogPrefix(SDKBundleLiteService::kShortName, call) +
                            "the bundle is not connected (Initialize() must run once the core exists); nothing done");
  return core;
}

void SDKBundleLiteService::Initialize() {
  _core = ZarvoSDK::ZarvoSDKCore::Instance();
  if (!_core) {
    engine::Debug::LogError(std::string(kShortName) + ".Initialize: no live ZarvoSDKCore; the bundle is not connected!");
    // Nothing has been registered on this path, so Initialize can be called again once a core
    // exists.
    return;
  }
  // The core calls back into this service through plain pointers, so the core owns it from now
  // on. A service not made by a shared_ptr (a test's own object) stays its caller's.
  if (auto self = weak_from_this().lock()) _core->KeepConnected(std::move(self));
  _core->SetProtocol(this);
  _core->SetBundleCallback(this);
  // The key has to be the one both ShowAd overloads pass to ShowRewardedVideo, since it leads the
  // reward back to this handler.
  _core->AddRewardDelegate(REWARD_KEY, [this](const sdk::SDKObjectMap* parameters) { OnRewardReceived(parameters); });
}

void SDKBundleLiteService::ShowInterstitial() {
  if (auto* core = Core("ShowInterstitial")) core->ShowInterstitial(std::nullopt);
}

void SDKBundleLiteService::ShowAd(const sdk::SDKObjectMap& parameters, std::function<void(const sdk::SDKObjectMap&)> callback) {
  auto* core = Core("ShowAd");
  if (!core) return;
  // The listener is added before the video is requested, so even a reward delivered during that
  // call would find it. Without a callback the video is still requested.
  if (OnShowedRewardVideoParams && callback) OnShowedRewardVideoParams->AddListener(std::move(callback));
  core->ShowRewardedVideo(REWARD_KEY, &parameters, std::nullopt);
}

void SDKBundleLiteService::ShowAd(std::function<void()> callback) {
  auto* core = Core("ShowAd");
  if (!core) return;
  if (OnShowedRewardVideo && callback) OnShowedRewardVideo->AddListener(std::move(callback));
  // OnRewardReceived takes a null map as the reward without parameters and fires the list this
  // overload fills.
  core->ShowRewardedVideo(REWARD_KEY, nullptr, std::nullopt);
}

void SDKBundleLiteService::TrackEvent(const std::string& eventName, const sdk::SDKObjectMap& eventParameters) {
  // There is no guard here: a direct caller of TrackEvent receives what the core throws, whereas
  // SendCustomEvent catches it.
  if (auto* core = Core("TrackEvent")) core->AnalyticsTrackEvent(eventName, &eventParameters, std::nullopt);
}

void SDKBundleLiteService::SendCustomEvent(const std::string& eventName, const std::string& parameter, const sdk::SDKObject& value) {
  SendGuarded("SendCustomEvent", eventName, [&] {
    // The single pair becomes a map of one entry. It is built inside the guard, so a failure while
    // filling it also drops the event.
    sdk::SDKObjectMap map;
    map.Set(parameter, value);
    TrackEvent(eventName, map);
  });
}

void SDKBundleLiteService::SendCustomEvent(const std::string& eventName, const sdk::SDKObjectMap& data) {
  SendGuarded("SendCustomEvent", eventName, [&] { TrackEvent(eventName, data); });
}

void SDKBundleLiteService::AcquisitionTrackEvent(const std::string& eventName, const std::string& parameter, const std::string& value) {
  SendGuarded("AcquisitionTrackEvent", eventName, [&] {
    sdk::SDKStringMap map;
    map.Set(parameter, value);
    // A missing connection is no exception, so Core's own error line is the only one logged.
    if (auto* core = Core("AcquisitionTrackEvent")) core->AcquisitionTrackEvent(eventName, &map);
  });
}

void SDKBundleLiteService::AcquisitionTrackEvent(const std::string& eventName, const sdk::SDKStringMap& eventParameters) {
  SendGuarded("AcquisitionTrackEvent", eventName, [&] {
    if (auto* core = Core("AcquisitionTrackEvent")) core->AcquisitionTrackEvent(eventName, &eventParameters);
  });
}

void SDKBundleLiteService::FullscreenAdDisplayed(ZarvoSDK::AdFormat type) {
  if (OnFullScreenAdDisplayed) OnFullScreenAdDisplayed->Invoke(type);
}
void SDKBundleLiteService::FullscreenAdClosed(ZarvoSDK::AdFormat type) {
  if (OnFullScreenAdClosed) OnFullScreenAdClosed->Invoke(type);
}
void SDKBundleLiteService::BannerFailedToDisplay() {
  if (OnBannerFailedToDisplay) OnBannerFailedToDisplay->Invoke();
}

void SDKBundleLiteService::OnRewardReceived(const sdk::SDKObjectMap* parameters) {
  if (parameters) {
    if (!OnShowedRewardVideoParams) return;
    OnShowedRewardVideoParams->Invoke(*parameters);
    // Callbacks serve one reward only. The whole list is emptied, including listeners added
    // directly to the public member.
    OnShowedRewardVideoParams->RemoveAllListeners();
  } else {
    if (!OnShowedRewardVideo) return;
    OnShowedRewardVideo->Invoke();
    OnShowedRewardVideo->RemoveAllListeners();
  }
}

}  // namespace core::Runtime::Services
