// UserConsentFeature: decides whether each consent module may run with the user's consent.
// The law comes from the configuration (a forced grant, a test law), the stored consent file or
// the geolocation service; a managed law whose user has not answered shows its popup; every
// decision calls each module's ConsentUpdate in module order, is saved, and is reported to the
// protocol. Made by the core on its own object; processing starts at SetProtocol. Main thread.
//
// The stored file is read (and a damaged one set aside) as the feature is created, and merged
// into userData by InitModuleList, after the modules' defaults and before the forced grant, the
// test law and any decision: a stored law is used as it stands (no geolocation request), a user
// who answered is not asked again, and each module receives the consent the user left it with.
#pragma once

#include "Core.SDKBundleLite/Api/IBundlePublicCallback.h"
#include "Core.SDKBundleLite/Api/ModuleTemplate.h"
#include "Core.SDKBundleLite/Api/SDKEnums.h"
#include "Core.SDKBundleLite/Impl/SDKTypeRegistry.h"
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentData.h"
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentLaw.h"
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace ZarvoSDK {

class OldVersionChecker {
 public:
  static constexpr const char* PREF_KEY = "sdkbundle_gdpr_agreement";
  static bool WasGDPRCompliant();
};

class UserConsentFeature : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.UserConsentFeature")

  ConsentData userData;
  std::unique_ptr<ConsentLaw> applicableLaw;
  core::api::Runtime::SDKBundle::OrderedMap<engine::Ref<ModuleWithConsent>> modulesList;
  ConsentLawProtocol* protocol = nullptr;
  std::vector<SDKImplementation<ConsentLaw>> managedLaw;

  // Settings handed over by the core.
  std::string geolocationHost;
  int geolocationTimeout = 10;
  std::string privacyPolicyHost;

  void InitModuleList(const std::vector<ModuleWithConsent*>& templates, bool grantFullConsent, LawBehaviour lawForTest);
  void SetProtocol(ConsentLawProtocol* pProtocol);
  void ProcessConsent();
  /// True when the law's opt-out popup is now on screen (none under "NONE", CCPA or no law).
  bool TriggerOptOutPopup();
  void UpdateOpt(const ModuleConsents& modulesConsent, ConsentData::Status status);
  void ForceGrantConsent();

  void Awake() override;
  void Start() override;

 private:
  void RequestGeolocation();
  void ManageConsentLaw();
  void Save();
  std::unique_ptr<ConsentLaw> CreateLaw(const std::string& className);

  /// The stored record read at creation, until InitModuleList merges it.
  std::optional<SerializableConsentData> _stored;
};

}  // namespace ZarvoSDK
