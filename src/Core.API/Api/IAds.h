// IAds: the game's face of the ads module. The readiness flags are the last values the bundle
// reported, never a question to the ads SDK. Main thread only, after ISDKInitialization.
#pragma once

#include "Core.API/Api/SDKObject.h"

#include <functional>

namespace core::api::Runtime::SDKBundle {

class IAds {
 public:
  virtual ~IAds() = default;
  virtual bool IsRewardVideoReady() const = 0;
  virtual void SetIsRewardVideoReady(bool value) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void SetIsInterstitialReady(bool value) = 0;
  virtual bool IsBannerDisplayed() const = 0;
  virtual void SetIsBannerDisplayed(bool value) = 0;
  virtual void ShowInterstitial() = 0;
  /// A rewarded video; `callback` receives `parameters` back when the reward is approved.
  virtual void ShowAd(const SDKObjectMap& parameters, std::function<void(const SDKObjectMap&)> callback) = 0;
  virtual void ShowAd(std::function<void()> callback) = 0;
};

}  // namespace core::api::Runtime::SDKBundle
