// The consent popups: components on the roots of the UI templates under "UserConsent/GDPR/".
// A law creates one, hands it the consent callback and the current module consents (Init); the
// popup reports the user's answer once through the callback and destroys its object.
//   GDPRConsentPopup  first-time GDPR consent: two switches gate the validate button; the
//                     answer is always full consent (OPTIN).
//   GDPROptOutPopup   one row per module; the answer is the rows' values with OPTOUT.
//   CCPAConsentPopup  one button (never shown by the CCPA law).
// The switches are sliders from 0 to 1 driven by a button over each (a click flips it), so a
// press on a switch never also drags it. Main thread only.
#pragma once

#include "Core.SDKBundleLite/Impl/UserConsent/ConsentData.h"
#include "Core.SDKBundleLite/Api/IBundlePublicCallback.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <map>
#include <string>

namespace ZarvoSDK {

class ConsentLawPopup : public engine::Component {
 public:
  virtual void Init(ConsentsUpdatedCallback callback, const ModuleConsents& currentModuleConsents);
  void ConcludeOptInContent();
  void ConcludeOptOutContent();

  ConsentsUpdatedCallback callback;
  ModuleConsents moduleConsents;
  ConsentLawProtocol* protocol = nullptr;

 protected:
  /// Reports once, then destroys the popup's object.
  void Conclude(ConsentData::Status status);
  bool _concluded = false;
};

class GDPRConsentPopup : public ConsentLawPopup {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.GDPRConsentPopup")
  static constexpr const char* BTN_OK = "UserConsent/GDPR/btn_gdpr_ok";
  static constexpr const char* BTN_OK_GREY = "UserConsent/GDPR/btn_gdpr_ok_grey";
  static constexpr const char* PRIVACY_PATH = "/en/privacy_policy";

  engine::Ref<engine::Slider> confirmSlider;
  engine::Ref<engine::Slider> consentSlider;
  engine::Ref<engine::Image> confirmSliderFill;
  engine::Ref<engine::Image> consentSliderFill;
  engine::Ref<engine::Text> warningText;
  engine::Ref<engine::Button> privatePolicyLink;
  engine::Ref<engine::Button> validateBtn;
  engine::Ref<engine::RectTransform> popupTransform;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Ref<engine::Button> confirmSwitch;  ///< the click area over the first switch
  engine::Ref<engine::Button> consentSwitch;  ///< the click area over the second switch
  /// Host of the privacy policy (set by the law from the bundle's settings).
  std::string privacyPolicyHost;

  void SliderClick(engine::Slider* target);
  void ValueChangeCheck();
  void OpenPrivacyLink();
  void ValidateClick();

  void Awake() override;
  void Start() override;

 private:
  void SetValidation(bool enabled);
};

class ConsentSliderController : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.ConsentSliderController")
  engine::Ref<engine::Slider> consentSlider;
  engine::Ref<engine::Image> consentSliderFill;  ///< the green part of the switch, shown while on
  engine::Ref<engine::Text> moduleName;
  engine::Ref<engine::Button> consentSwitch;  ///< click area that flips the row's switch

  /// The row's label for a module identifier ("AdsMediationModule" -> "Personalised ads").
  static std::string PlayerFacingName(const std::string& module);
  void SetModuleName(const std::string& text);
  void SetSliderValue(bool on);
  float GetSliderValue() const;
  void Awake() override;

 private:
  void ShowState();
};

class GDPROptOutPopup : public ConsentLawPopup {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.GDPROptOutPopup")
  static constexpr const char* ROW_TEMPLATE = "UserConsent/GDPR/ModuleConsentSlider";
  engine::Ref<engine::Button> validateBtn;
  engine::Ref<engine::RectTransform> popupTransform;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Ref<engine::Transform> sliderZone;
  std::map<std::string, engine::Ref<ConsentSliderController>> sliderList;

  void ValidateClick();
  void Awake() override;
  void Start() override;
};

class CCPAConsentPopup : public ConsentLawPopup {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.CCPAConsentPopup")
  engine::Ref<engine::Button> validateBtn;
  void ValidateClick() { Conclude(ConsentData::Status::OPTIN); }
  void ChangeCurrentConsent(bool enabled) {
    for (auto& [k, v] : moduleConsents) v = enabled;
  }
  void Awake() override;
};

/// Opens an http or https address in the system browser ("xdg-open" on the desktop, started
/// directly, without a shell); any other address is refused with a warning. Headless runs only
/// record the address (engine::Application::lastOpenedURL).
bool OpenInBrowser(const std::string& url);

}  // namespace ZarvoSDK
