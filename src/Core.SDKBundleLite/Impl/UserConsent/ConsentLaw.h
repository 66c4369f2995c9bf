// ConsentLaw: a privacy law the bundle manages, found by name ("GDPR" -> GDPRConsentLaw). A law
// shows its consent and opt-out popups, which report through `updateCallback`. The GDPR law
// shows the templates under "UserConsent/GDPR/"; the CCPA law shows nothing. Main thread only.
#pragma once

#include "Core.SDKBundleLite/Impl/UserConsent/ConsentData.h"
#include "engine/core/ClassName.h"

#include <string>

namespace ZarvoSDK {

class ConsentLaw {
 public:
  virtual ~ConsentLaw() = default;
  void SetCallback(ConsentsUpdatedCallback cb) { updateCallback = std::move(cb); }
  virtual void GrantConsent() {}
  virtual void UpdateConsent() {}
  virtual void DisplayConsentPopup(const ModuleConsents& currentModuleConsents) = 0;
  /// True when a popup is now on screen.
  virtual bool DisplayOptOutPopup(const ModuleConsents& currentModuleConsents) = 0;

  ConsentsUpdatedCallback updateCallback;
  /// Where the privacy-policy link of the popups points (a host; the path is added).
  std::string privacyPolicyHost;
};

class GDPRConsentLaw : public ConsentLaw {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.GDPRConsentLaw")
  static constexpr const char* CONSENT_TEMPLATE = "UserConsent/GDPR/GDPRCanvas";
  static constexpr const char* OPTOUT_TEMPLATE = "UserConsent/GDPR/GDPROptOutCanvas";
  void DisplayConsentPopup(const ModuleConsents& currentModuleConsents) override;
  bool DisplayOptOutPopup(const ModuleConsents& currentModuleConsents) override;
};

class CCPAConsentLaw : public ConsentLaw {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.CCPAConsentLaw")
  void DisplayConsentPopup(const ModuleConsents&) override {}
  bool DisplayOptOutPopup(const ModuleConsents&) override { return false; }
};

}  // namespace ZarvoSDK
