// The ads SDK the AppLovin adapter drives, as the calls it makes, and the in-process stand-in
// that serves this desktop game: it records every call, answers loads after `loadSeconds` of
// game time with success or failure on the schedule of the "ZarvoSDK/AdsStandInConfig" asset,
// and shows a shown ad as a plain on-screen placeholder (a full-screen panel whose close control
// appears after `closeAfterSeconds`; a strip at the bottom for the banner). Its events go as
// text to the listener's onAppLovinEventReceived, in a later frame. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/data/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace ZarvoSDK {

class AppLovinEventListener;

class IAppLovinSdk {
 public:
  enum class Horizontal { Left, Center, Right };
  enum class Vertical { Top, Center, Bottom };
  virtual ~IAppLovinSdk() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetHasUserConsent(const std::string& consent) = 0;
  virtual void SetIsAgeRestrictedUser(const std::string& restricted) = 0;
  virtual void InitializeSdk() = 0;
  /// The listener object by name; events then go to its onAppLovinEventReceived.
  virtual void SetUnityAdListener(const std::string& objectName, AppLovinEventListener* listener) = 0;
  virtual bool HasPreloadedInterstitial() = 0;
  virtual void PreloadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsIncentInterstitialReady() = 0;
  virtual void LoadIncentInterstitial() = 0;
  virtual void ShowRewardedInterstitial() = 0;
  virtual void ShowAd(Horizontal h, Vertical v) = 0;
  virtual void HideAd() = 0;
};

/// The stand-in's schedule and timings.
class AdsStandInConfig : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AdsStandInConfig")
  static constexpr const char* RESOURCE_PATH = "ZarvoSDK/AdsStandInConfig";
  /// The n-th load of a format succeeds when entry n (cycling) is not 0; empty: always.
  std::vector<int32_t> interstitialLoads;  ///< 1 succeeds, 0 fails
  std::vector<int32_t> rewardedLoads;
  std::vector<int32_t> bannerLoads;
  float loadSeconds = 1.0f;         ///< [Units: s of game time] from a load to its answer
  float closeAfterSeconds = 3.0f;   ///< [Units: s] before a full-screen placeholder can be closed
  bool showPlaceholders = true;     ///< false: shown ads stay invisible (tests)
};

class AppLovinSdkStandIn : public IAppLovinSdk {
 public:
  /// Reads the schedule asset when present, else loads always succeed after 1 s.
  AppLovinSdkStandIn();
  explicit AppLovinSdkStandIn(std::shared_ptr<AdsStandInConfig> config);

  void SetSdkKey(const std::string& key) override;
  void SetHasUserConsent(const std::string& consent) override;
  void SetIsAgeRestrictedUser(const std::string& restricted) override;
  void InitializeSdk() override;
  void SetUnityAdListener(const std::string& objectName, AppLovinEventListener* listener) override;
  bool HasPreloadedInterstitial() override { return _interReady; }
  void PreloadInterstitial() override;
  void ShowInterstitial() override;
  bool IsIncentInterstitialReady() override { return _rewardedReady; }
  void LoadIncentInterstitial() override;
  void ShowRewardedInterstitial() override;
  void ShowAd(Horizontal h, Vertical v) override;
  void HideAd() override;

  /// Every call in order, as "Name(arguments)".
  std::vector<std::string> calls;
  std::shared_ptr<AdsStandInConfig> config;

  /// Sends an event text to the listener in a later frame (after `seconds` of game time).
  void Deliver(std::string text, float seconds);
  /// Closes the open full-screen placeholder as the user would (also its close control).
  void CloseFullscreen();

 private:
  static engine::Routine DeliverLater(AppLovinSdkStandIn* sdk, engine::Ref<AppLovinEventListener> listener,
                                      std::string text, float seconds);
  void OnEvent(const std::string& text);
  void Record(std::string call);
  void OpenFullscreen(const std::string& label);
  bool NextLoadSucceeds(const std::vector<int32_t>& schedule, size_t& counter) const;
  engine::Ref<AppLovinEventListener> _listener;
  bool _interReady = false;
  bool _rewardedReady = false;
  size_t _interLoads = 0, _rewardedLoads = 0, _bannerLoads = 0;
  bool _bannerLoaded = false;
  enum class Showing { None, Interstitial, Rewarded } _showing = Showing::None;
  engine::Ref<engine::GameObject> _fullscreenPlaceholder;
  engine::Ref<engine::GameObject> _bannerPlaceholder;
};

}  // namespace ZarvoSDK
