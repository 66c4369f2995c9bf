// SDKBundleLiteService: the game's one face of the SDK bundle (IAds, IAnalytics, IAcquisition,
// ISDKInitialization). Initialize connects it to the live bundle core as the consent protocol,
// the receiver of ad notifications and the owner of the rewarded-video reward delegate; after
// that it turns the game's calls into core calls and keeps three readiness flags from the
// bundle's notifications. Once connected it is owned by the core (ZarvoSDKCore::KeepConnected)
// and goes when the core does. Every call but Initialize needs Initialize to have run on the same
// instance: before that a call logs an error and asks the bundle nothing. The observer lists
// start empty (present), so ShowAd callbacks are kept. A custom or acquisition event whose send
// fails is dropped with an error line and the caller goes on: "No internet connection" when the
// vendor could not be reached (ZarvoSDK::NetworkError), the failure itself otherwise. Main thread.
#pragma once

#include "Core.API/Api/IAcquisition.h"
#include "Core.API/Api/IAds.h"
#include "Core.API/Api/IAnalytics.h"
#include "Core.API/Api/ISDKInitialization.h"
#include "Core.SDKBundleLite/Api/IBundlePublicCallback.h"
#include "engine/core/ClassName.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>

namespace ZarvoSDK {
class ZarvoSDKCore;
}

namespace core::Runtime::Services {

namespace sdk = core::api::Runtime::SDKBundle;

class SDKBundleLiteService : public ZarvoSDK::ConsentLawProtocol,
                             public ZarvoSDK::IBundlePublicCallback,
                             public sdk::ISDKInitialization,
                             public sdk::IAds,
                             public sdk::IAnalytics,
                             public sdk::IAcquisition,
                             public std::enable_shared_from_this<SDKBundleLiteService> {
 public:
  ENGINE_CLASS_NAME("core.Runtime.Services.SDKBundleLiteService")
  static constexpr const char* REWARD_KEY = "callback_rv_received";
  SDKBundleLiteService();
  ~SDKBundleLiteService() override;

  // ISDKInitialization
  void Initialize() override;
  // IAds
  bool IsRewardVideoReady() const override { return _isRewardVideoReady; }
  void SetIsRewardVideoReady(bool v) override { _isRewardVideoReady = v; }
  bool IsInterstitialReady() const override { return _isInterstitialReady; }
  void SetIsInterstitialReady(bool v) override { _isInterstitialReady = v; }
  bool IsBannerDisplayed() const override { return _isBannerDisplayed; }
  void SetIsBannerDisplayed(bool v) override { _isBannerDisplayed = v; }
  void ShowInterstitial() override;
  void ShowAd(const sdk::SDKObjectMap& parameters, std::function<void(const sdk::SDKObjectMap&)> callback) override;
  void ShowAd(std::function<void()> callback) override;
  // IAnalytics
  void TrackEvent(const std::string& eventName, const sdk::SDKObjectMap& eventParameters) override;
  void SendCustomEvent(const std::string& eventName, const std::string& parameter, const sdk::SDKObject& value) override;
  void SendCustomEvent(const std::string& eventName, const sdk::SDKObjectMap& data) override;
  // IAcquisition
  void AcquisitionTrackEvent(const std::string& eventName, const std::string& parameter, const std::string& value) override;
  void AcquisitionTrackEvent(const std::string& eventName, const sdk::SDKStringMap& eventParameters) override;
  // ConsentLawProtocol, IBundlePublicCallback
  void ConsentLawAccepted() override { _isConsentLaw = true; }
  void FullscreenAdDisplayed(ZarvoSDK::AdFormat type) override;
  void BannerDisplayed() override { _isBannerDisplayed = true; }
  void FullscreenAdClosed(ZarvoSDK::AdFormat type) override;
  void BannerRemoved() override { _isBannerDisplayed = false; }
  void BannerFailedToDisplay() override;
  void InterstitialStatusChanged(bool available) override { _isInterstitialReady = available; }
  void RewardedVideoStatusChanged(bool available) override { _isRewardVideoReady = available; }

  bool isConsentLaw() const { return _isConsentLaw; }
  /// The reward handler the core calls for "callback_rv_received".
  void OnRewardReceived(const sdk::SDKObjectMap* parameters);

  // Observer lists; a list set to absent is skipped by every operation that uses it.
  std::optional<engine::Event<const sdk::SDKObjectMap&>> OnShowedRewardVideoParams{std::in_place};
  std::optional<engine::Event<>> OnShowedRewardVideo{std::in_place};
  std::optional<engine::Event<ZarvoSDK::AdFormat>> OnFullScreenAdDisplayed{std::in_place};
  std::optional<engine::Event<ZarvoSDK::AdFormat>> OnFullScreenAdClosed{std::in_place};
  std::optional<engine::Event<>> OnBannerFailedToDisplay{std::in_place};

 private:
  /// The core, or null with an error naming `call` when Initialize has not connected one.
  ZarvoSDK::ZarvoSDKCore* Core(const char* call) const;
  engine::Ref<ZarvoSDK::ZarvoSDKCore> _core;
  bool _isConsentLaw = false;
  bool _isRewardVideoReady = false;
  bool _isInterstitialReady = false;
  bool _isBannerDisplayed = false;
};

}  // namespace core::Runtime::Services
