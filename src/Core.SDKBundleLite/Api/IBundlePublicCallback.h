// The bundle's notifications to the game side: ad events (IBundlePublicCallback) and the end of
// consent processing (ConsentLawProtocol). Both are implemented by the game-facing service and
// called on the main thread.
#pragma once

#include "Core.SDKBundleLite/Api/SDKEnums.h"

namespace ZarvoSDK {

class IBundlePublicCallback {
 public:
  virtual ~IBundlePublicCallback() = default;
  virtual void FullscreenAdDisplayed(AdFormat type) = 0;
  virtual void BannerDisplayed() = 0;
  virtual void FullscreenAdClosed(AdFormat type) = 0;
  virtual void BannerRemoved() = 0;
  virtual void BannerFailedToDisplay() = 0;
  virtual void InterstitialStatusChanged(bool available) = 0;
  virtual void RewardedVideoStatusChanged(bool available) = 0;
};

class ConsentLawProtocol {
 public:
  virtual ~ConsentLawProtocol() = default;
  virtual void ConsentLawAccepted() = 0;
};

}  // namespace ZarvoSDK
