// ZarvoSDKCore: the SDK bundle's one long-lived component, on the root of the "ZarvoSDK"
// template. When created (Awake) it makes the bundle's modules as child objects, the consent
// feature and the module interpreter; every request from the game side goes through it to the
// module that serves it. At most one core is live: a second one destroys its own object.
// The object survives scene loads. Main thread only.
#pragma once

#include "Core.API/Api/SDKObject.h"
#include "Core.SDKBundleLite/Api/IBundlePublicCallback.h"
#include "Core.SDKBundleLite/Api/SDKEnums.h"
#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZarvoSDK {

using core::api::Runtime::SDKBundle::SDKObjectMap;
using core::api::Runtime::SDKBundle::SDKStringMap;

class InternalIDHolder;
class ModuleTemplate;
class ModuleWithConsent;
class ModuleInterpreter;
class UserConsentFeature;

/// A reward callback; the map is absent when the rewarded video was shown without parameters.
using RewardDelegate = std::function<void(const SDKObjectMap*)>;

class ZarvoSDKCore : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.ZarvoSDKCore")
  /// Read from "<data folder>/.ZarvoSDK/" in --dev runs only: overrides of the fields below.
  static constexpr const char* DEV_SETTINGS_FILE = "dev_settings.json";
  ZarvoSDKCore();
  ~ZarvoSDKCore() override;

  // ---- set in the template ----
  engine::Ref<InternalIDHolder> iDHolder;
  ZvLogLevel logLevel = ZvLogLevel::INFOS;
  bool forceGrantConsent = true;
  LawBehaviour forcedLaw = LawBehaviour::DEFAULT;
  /// Where the consent feature asks for the user's law (path "/iploc/" is added) and where the
  /// privacy policy lives; plain settings of the template.
  std::string geolocationHost;
  std::string privacyPolicyHost;
  /// Seconds the geolocation request may take before it counts as failed (0: no limit).
  int geolocationTimeout = 10;

  /// The live core, or null.
  static ZarvoSDKCore* Instance();

  void ShowInterstitial(const std::optional<std::string>& adUnit = std::nullopt);
  void ShowRewardedVideo(const std::string& placement, const SDKObjectMap* parameters,
                         const std::optional<std::string>& adUnit = std::nullopt);
  void CreateBanner(BannerPosition position, const std::optional<std::string>& adUnit = std::nullopt);
  void RemoveBanner(const std::optional<std::string>& adUnit = std::nullopt);
  bool IsInterstitialReady(const std::optional<std::string>& adUnit = std::nullopt);
  bool IsRewardedVideoReady(const std::optional<std::string>& adUnit = std::nullopt);
  void AddRewardDelegate(const std::string& key, RewardDelegate rv_delegate);
  void AnalyticsTrackEvent(const std::string& eventName, const SDKObjectMap* eventParam,
                           const std::optional<std::string>& specificNetwork = std::nullopt);
  void AcquisitionTrackEvent(const std::string& event_name, const SDKStringMap* parameter);

  void SetProtocol(ConsentLawProtocol* pProtocol);
  /// True when an opt-out popup is now on screen.
  bool TriggerOptOut();
  void SetBundleCallback(IBundlePublicCallback* callbacks);
  /// The bundle calls the game back through plain pointers (the protocol, the bundle callback,
  /// the reward delegates). The object that connects itself that way hands its ownership here, so
  /// it lives exactly as long as the core and goes with it. A later one replaces an earlier one.
  void KeepConnected(std::shared_ptr<void> connected) { _connected = std::move(connected); }

  UserConsentFeature* userConsentFeature() const { return _userConsentFeature.get(); }
  ModuleInterpreter* moduleInterpreter() const { return _moduleInterpreter.get(); }
  const std::vector<engine::Ref<ModuleTemplate>>& modules() const { return _modules; }
  const std::map<std::string, engine::Ref<ModuleTemplate>>& optionalModules() const { return _optionalModules; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ApplyDevelopmentSettings();
  void ShowConsentPreview();
  void CoreInitialisation();
  void SelectMainModules();
  /// The interpreter, which checks the modules a request needs; before core initialisation (or
  /// after the core's end) none, with the ERROR "Can't <request> : ModuleInterpretor is null".
  ModuleInterpreter* Interpreter(const char* request) const;

  engine::Ref<UserConsentFeature> _userConsentFeature;
  std::unique_ptr<ModuleInterpreter> _moduleInterpreter;
  std::vector<engine::Ref<ModuleTemplate>> _modules;
  std::vector<ModuleWithConsent*> _consentModules;
  std::map<std::string, engine::Ref<ModuleTemplate>> _optionalModules;
  bool _isInstance = false;
  std::shared_ptr<void> _connected;  ///< last, so it goes after everything that points at it
};

}  // namespace ZarvoSDK
