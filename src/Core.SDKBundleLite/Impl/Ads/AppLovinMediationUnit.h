// The AppLovin adapter: AppLovinMediationUnit with its interstitial, rewarded-video and banner
// units, and the listener component that receives the SDK's event texts. Initialised by the ads
// module at the first consent update; every later change of the consent reaches the SDK at once.
// Main thread only.
#pragma once

#include "Core.SDKBundleLite/Impl/Ads/AdsMediationUnit.h"
#include "Core.SDKBundleLite/Impl/Ads/AppLovinSdk.h"
#include "engine/core/ClassName.h"

#include <memory>
#include <optional>

namespace ZarvoSDK {

class AppLovinMediationUnit;

class AppLovinInterUnit : public InterstitialUnit {
 public:
  AppLovinInterUnit(engine::Component* host, IAppLovinSdk& sdk);
  void RequestInterstitial(const AdUnit& ad_unit) override;
  void ShowInterstitial(const AdUnit& ad_unit) override;

 private:
  IAppLovinSdk& _sdk;
};

class AppLovinRVUnit : public RewardedVideoUnit {
 public:
  AppLovinRVUnit(engine::Component* host, IAppLovinSdk& sdk);
  void RequestRewardedVideo(const AdUnit& ad_unit) override;
  void ShowRewardedVideo(const AdUnit& ad_unit) override;

 private:
  IAppLovinSdk& _sdk;
};

class AppLovinBannerUnit : public BannerUnit {
 public:
  AppLovinBannerUnit(engine::Component* host, IAppLovinSdk& sdk);
  void ShowBanner(BannerPosition position, const AdUnit& adUnit) override;
  void DestroyBanner(const AdUnit& adUnit) override;
  bool bannerCreated = false;

 private:
  IAppLovinSdk& _sdk;
};

class AppLovinMediationUnit : public AdsMediationUnit {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AdsMediationModule.AppLovinMediationUnit")
  /// The stand-in SDK unless a test hands its own.
  AppLovinMediationUnit();
  explicit AppLovinMediationUnit(std::shared_ptr<IAppLovinSdk> sdk) : sdk(std::move(sdk)) {}

  void Initialize(engine::Component* host, IAdsMediationCallbacks* callbacks, bool consentStatus) override;
  /// Once the SDK is started, a consent other than the one it was last given is passed on.
  void UpdateUserConsent(bool status) override;
  void DisplayInterstitial(const AdUnit& adUnit) override;
  void DisplayRewardedVideo(const std::string& rvPlacement, const AdUnit& adUnit) override;
  void DisplayBanner(BannerPosition position, const AdUnit& adUnit) override;
  void RemoveBanner(const AdUnit& adUnit) override;
  bool IsInterstitialReady(const AdUnit& adUnit) override;
  bool IsRewardedVideoReady(const AdUnit& adUnit) override;
  bool IsBannerCreated(const AdUnit& adUnit) override;

  engine::Ref<engine::Component> host;
  std::shared_ptr<IAppLovinSdk> sdk;

 private:
  /// What the SDK was last told of the user's consent; nothing before it is started.
  std::optional<bool> _toldConsent;
};

class AppLovinEventListener : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AdsMediationModule.AppLovinEventListener")
  static constexpr const char* OBJECT_NAME = "AppLovinEventListener";
  /// Acts on the first marker the text contains; a text with none is ignored.
  void onAppLovinEventReceived(const std::string& text);

  AppLovinMediationUnit* appLovinMediationUnit = nullptr;
  IAdsMediationCallbacks* alCallbacks = nullptr;
};

}  // namespace ZarvoSDK
