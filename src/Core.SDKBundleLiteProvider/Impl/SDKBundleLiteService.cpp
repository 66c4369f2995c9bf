#include "Core.SDKBundleLiteProvider/Impl/SDKBundleLiteService.h"

#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "engine/core/Debug.h"

#include <cassert>
#include <exception>
#include <string>

namespace core::Runtime::Services {

SDKBundleLiteService::SDKBundleLiteService() = default;
SDKBundleLiteService::~SDKBundleLiteService() = default;

ZarvoSDK::ZarvoSDKCore* SDKBundleLiteService::Core(const char* call) const {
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
    return;
  }
  // The core calls back into this service through plain pointers, so the core owns it from now
  // on. A service not made by a shared_ptr (a test's own object) stays its caller's.
  if (auto self = weak_from_this().lock()) _core->KeepConnected(std::move(self));
  _core->SetProtocol(this);
  _core->SetBundleCallback(this);
  _core->AddRewardDelegate(REWARD_KEY, [this](const sdk::SDKObjectMap* parameters) { OnRewardReceived(parameters); });
}

void SDKBundleLiteService::ShowInterstitial() {
  if (auto* core = Core("ShowInterstitial")) core->ShowInterstitial(std::nullopt);
}

void SDKBundleLiteService::ShowAd(const sdk::SDKObjectMap& parameters, std::function<void(const sdk::SDKObjectMap&)> callback) {
  auto* core = Core("ShowAd");
  if (!core) return;
  if (OnShowedRewardVideoParams && callback) OnShowedRewardVideoParams->AddListener(std::move(callback));
  core->ShowRewardedVideo(REWARD_KEY, &parameters, std::nullopt);
}

void SDKBundleLiteService::ShowAd(std::function<void()> callback) {
  auto* core = Core("ShowAd");
  if (!core) return;
  if (OnShowedRewardVideo && callback) OnShowedRewardVideo->AddListener(std::move(callback));
  core->ShowRewardedVideo(REWARD_KEY, nullptr, std::nullopt);
}

void SDKBundleLiteService::TrackEvent(const std::string& eventName, const sdk::SDKObjectMap& eventParameters) {
  if (auto* core = Core("TrackEvent")) core->AnalyticsTrackEvent(eventName, &eventParameters, std::nullopt);
}

void SDKBundleLiteService::SendCustomEvent(const std::string& eventName, const std::string& parameter, const sdk::SDKObject& value) {
  try {
    sdk::SDKObjectMap map;
    map.Set(parameter, value);
    TrackEvent(eventName, map);
  } catch (const std::exception&) {
    engine::Debug::LogError("No internet connection");
  }
}

void SDKBundleLiteService::SendCustomEvent(const std::string& eventName, const sdk::SDKObjectMap& data) {
  try {
    TrackEvent(eventName, data);
  } catch (const std::exception&) {
    engine::Debug::LogError("No internet connection");
  }
}

void SDKBundleLiteService::AcquisitionTrackEvent(const std::string& eventName, const std::string& parameter, const std::string& value) {
  try {
    sdk::SDKStringMap map;
    map.Set(parameter, value);
    if (auto* core = Core("AcquisitionTrackEvent")) core->AcquisitionTrackEvent(eventName, &map);
  } catch (const std::exception&) {
    engine::Debug::LogError("No internet connection");
  }
}

void SDKBundleLiteService::AcquisitionTrackEvent(const std::string& eventName, const sdk::SDKStringMap& eventParameters) {
  try {
    if (auto* core = Core("AcquisitionTrackEvent")) core->AcquisitionTrackEvent(eventName, &eventParameters);
  } catch (const std::exception&) {
    engine::Debug::LogError("No internet connection");
  }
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
    OnShowedRewardVideoParams->RemoveAllListeners();
  } else {
    if (!OnShowedRewardVideo) return;
    OnShowedRewardVideo->Invoke();
    OnShowedRewardVideo->RemoveAllListeners();
  }
}

}  // namespace core::Runtime::Services
