// The ads notifications: from a mediation unit to the ads module (IAdsMediationCallbacks) and
// from the ads module to the module interpreter (IAdsMediationModuleCallbacks). Main thread.
#pragma once

#include "Core.SDKBundleLite/Api/SDKEnums.h"

#include <optional>
#include <string>

namespace ZarvoSDK {

class IAdsMediationCallbacks {
 public:
  virtual ~IAdsMediationCallbacks() = default;
  virtual void AdDisplayed(AdFormat type, const std::optional<std::string>& rvPlacement) = 0;
  virtual void AdClosed(AdFormat type) = 0;
  virtual void AdStatusChanged(AdFormat type, bool availability) = 0;
  virtual void RewardedVideoReward(const std::string& rvPlacement) = 0;
};

class IAdsMediationModuleCallbacks {
 public:
  virtual ~IAdsMediationModuleCallbacks() = default;
  virtual void FullscreenAdDisplayed(AdFormat type, const std::optional<std::string>& placement) = 0;
  virtual void BannerDisplayed() = 0;
  virtual void FullscreenAdClosed(AdFormat type) = 0;
  virtual void BannerRemoved() = 0;
  virtual void BannerFailedToDisplay() = 0;
  virtual void InterstitialStatusChanged(bool available) = 0;
  virtual void RewardedVideoStatusChanged(bool available) = 0;
};

}  // namespace ZarvoSDK
