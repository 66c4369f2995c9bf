// AdsMediationModule: interstitials, rewarded videos and a banner through the registered
// mediation unit. It keeps the reward delegates and the parameters of pending rewarded videos,
// initialises the unit at the first consent update (whatever its value) and turns the unit's
// notifications into the interpreter's. Every consent update goes to the unit, which passes a
// changed consent on to its SDK. Main thread only.
#pragma once

#include "Core.SDKBundleLite/Api/ModuleTemplate.h"
#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationUnit.h"
#include "engine/core/ClassName.h"

#include <map>
#include <memory>
#include <optional>

namespace ZarvoSDK {

class AdsMediationModule : public ModuleWithConsent, public IAdsMediationCallbacks {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AdsMediationModule.AdsMediationModule")

  std::string Identifier() const override { return _identifier; }
  void SetIdentifier(const std::string& id) override { _identifier = id; }

  void ShowInterstitial(const AdUnit& adUnit);
  void ShowRewardedVideo(const std::string& rvPlacement, const SDKObjectMap* parameters, const AdUnit& adUnit);
  void ShowBanner(BannerPosition position, const AdUnit& adUnit);
  void RemoveBanner(const AdUnit& adUnit);
  bool IsInterstitialReady(const AdUnit& adUnit);
  bool IsRewardedVideoReady(const AdUnit& adUnit);
  void AddRewardDelegate(const std::string& key, RewardDelegate rv_delegate);
  void SetAdsMediationModuleCallback(IAdsMediationModuleCallbacks* cb) { callbacks = cb; }
  void ConsentUpdate(bool status) override;

  // IAdsMediationCallbacks (from the unit)
  void AdDisplayed(AdFormat type, const std::optional<std::string>& rvPlacement) override;
  void AdClosed(AdFormat type) override;
  void AdStatusChanged(AdFormat type, bool availability) override;
  void RewardedVideoReward(const std::string& rvPlacement) override;

  void Awake() override;
  void Start() override;

  IAdsMediationModuleCallbacks* callbacks = nullptr;
  std::unique_ptr<AdsMediationUnit> unit;
  std::optional<std::map<std::string, RewardDelegate>> rewardDelegates;
  /// Absent parameters are kept as an absent map under their placement.
  std::optional<std::map<std::string, std::optional<SDKObjectMap>>> currentRewardedParameters;
  bool isInit = false;

 private:
  std::string _identifier;
};

}  // namespace ZarvoSDK
