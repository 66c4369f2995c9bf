// ModuleInterpreter: routes the core's requests to the module that serves them, relays the ads
// module's notifications to the game side and tracks each ad display as an analytics event.
// Made by the core at its initialisation; any of the three modules may be absent. Main thread.
#pragma once

#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationCallbacks.h"

namespace ZarvoSDK {

class AdsMediationModule;
class AcquisitionModule;
class AnalyticsModule;

class ModuleInterpreter : public IAdsMediationModuleCallbacks {
 public:
  static constexpr const char* RV_SHOWN_EVENT = "ad_rewarded_shown";
  static constexpr const char* INTER_SHOWN_EVENT = "ad_interstitial_shown";
  static constexpr const char* BANNER_SHOWN_EVENT = "ad_banner_shown";
  static constexpr const char* PLACEMENT_PARAMETER = "placement";

  ModuleInterpreter(AdsMediationModule* ads, AcquisitionModule* acquisition, AnalyticsModule* analytics);

  void SetBundleCallbacks(IBundlePublicCallback* callback) { publicCallback = callback; }
  void ShowInterstitial(const std::optional<std::string>& adUnit);
  void ShowRewardedVideo(const std::string& placement, const SDKObjectMap* parameters, const std::optional<std::string>& adUnit);
  void ShowBanner(BannerPosition position, const std::optional<std::string>& adUnit);
  void RemoveBanner(const std::optional<std::string>& adUnit);
  bool IsInterstitialReady(const std::optional<std::string>& adUnit);
  bool IsRewardedVideoReady(const std::optional<std::string>& adUnit);
  void AddRewardDelegate(const std::string& key, RewardDelegate rv_delegate);
  void AnalyticsTrackEvent(const std::string& eventName, const SDKObjectMap* eventParam, const std::optional<std::string>& specificNetwork);
  void AcquisitionTrackEvent(const std::string& event_name, const SDKStringMap* parameter);

  void FullscreenAdDisplayed(AdFormat type, const std::optional<std::string>& placement) override;
  void BannerDisplayed() override;
  void FullscreenAdClosed(AdFormat type) override;
  void BannerRemoved() override;
  void BannerFailedToDisplay() override;
  void InterstitialStatusChanged(bool available) override;
  void RewardedVideoStatusChanged(bool available) override;

  engine::Ref<AdsMediationModule> adsMediationRef;
  engine::Ref<AcquisitionModule> acquisitionRef;
  engine::Ref<AnalyticsModule> analyticsRef;
  IBundlePublicCallback* publicCallback = nullptr;

 private:
  void Track(const char* eventName);
  bool CanForward() const;
};

}  // namespace ZarvoSDK
