// AdsMediationUnit: the base of a mediation SDK's adapter, with its three format units. The ads
// module makes the first registered implementation when it is created and initialises it at the
// first consent update. Main thread only.
#pragma once

#include "Core.SDKBundleLite/Api/IDs.h"
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationCallbacks.h"
#include "Core.SDKBundleLite/Impl/Ads/DelayRequester.h"

#include <memory>
#include <optional>
#include <string>

namespace ZarvoSDK {

using AdUnit = std::optional<std::string>;

// Common base of the three formats, owning the delayer through which load requests are spaced. The
// delayer starts out null and a derived class has to create it before asking it for anything;
// ResetDelayer tolerates its absence.
class FormatUnit {
 public:
  virtual ~FormatUnit() = default;
  void ResetDelayer() {
    if (delayerRequester) delayerRequester->Reset();
  }
  std::unique_ptr<DelayRequester> delayerRequester;
};

class InterstitialUnit : public FormatUnit {
 public:
  virtual void RequestInterstitial(const AdUnit& ad_unit) = 0;
  virtual void ShowInterstitial(const AdUnit& ad_unit) = 0;
};

class RewardedVideoUnit : public FormatUnit {
 public:
  virtual void RequestRewardedVideo(const AdUnit& ad_unit) = 0;
  virtual void ShowRewardedVideo(const AdUnit& ad_unit) = 0;
};

// Has no separate request step, unlike the other two formats: showing is what brings the banner
// up.
class BannerUnit : public FormatUnit {
 public:
  virtual void ShowBanner(BannerPosition position, const AdUnit& adUnit) = 0;
  virtual void DestroyBanner(const AdUnit& adUnit) = 0;
};

class AdsMediationUnit {
 public:
  virtual ~AdsMediationUnit() = default;
  // Stores only the callbacks. An override that does not call this version must set them itself,
  // or notifications have no receiver.
  virtual void Initialize(engine::Component* host, IAdsMediationCallbacks* callbacks, bool consentStatus) {
    (void)host;
    (void)consentStatus;
    this->callbacks = callbacks;
  }
  virtual void SetIDHolder(InternalIDHolder* holder);
  // Called at every consent update, the first time before Initialize.
  virtual void UpdateUserConsent(bool status) = 0;
  virtual void DisplayInterstitial(const AdUnit& adUnit) = 0;
  virtual void DisplayRewardedVideo(const std::string& rvPlacement, const AdUnit& adUnit) = 0;
  virtual void DisplayBanner(BannerPosition position, const AdUnit& adUnit) = 0;
  virtual void RemoveBanner(const AdUnit& adUnit) = 0;
  virtual bool IsInterstitialReady(const AdUnit& adUnit) = 0;
  virtual bool IsRewardedVideoReady(const AdUnit& adUnit) = 0;
  virtual bool IsBannerCreated(const AdUnit& adUnit) = 0;

  // Not owned; the receiver must outlive its use here.
  IAdsMediationCallbacks* callbacks = nullptr;
  // The three format units are null until an adapter's Initialize creates them, so calls that may
  // come earlier must check.
  std::unique_ptr<BannerUnit> bannerUnit;
  std::unique_ptr<InterstitialUnit> interstitialUnit;
  std::unique_ptr<RewardedVideoUnit> rewardedVideoUnit;
  // Placement of the latest rewarded-video request, used to attribute the reward when its event
  // arrives.
  std::string last_delegate_key;
  engine::Ref<InternalIDHolder> id_holder;
};

}  // namespace ZarvoSDK
