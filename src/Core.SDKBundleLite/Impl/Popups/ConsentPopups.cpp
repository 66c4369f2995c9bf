/*
 * Shows the consent popups and turns the player's clicks into one answer for the law that opened
 * them. A law's display call goes through ShowTemplate, which copies the UI template, finds the
 * popup component and hands it the callback and current consents through Init. Clicks then change
 * sliders or edit the popup's own copy of the consents, and Conclude reports that copy with a
 * status and destroys the popup. Init has to come before Start, because the opt-out popup builds
 * its rows from those consents. OpenInBrowser serves the privacy link.
 */
#include "Core.SDKBundleLite/Impl/Popups/ConsentPopups.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentLaw.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <spawn.h>
#include <thread>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. Passing it on gives xdg-open the game's own
// environment, which it needs to find the desktop session.
extern char** environ;

namespace ZarvoSDK {

// ---- browser ----
bool OpenInBrowser(const std::string& url) {
  bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) web = false;  // no spaces or control characters inside one argument
  if (!web) {
    ZvLog::Log("OpenInBrowser: refused \"" + url + "\": only http and https addresses are opened", ZvLogLevel::WARNING);
    return false;
  }
  // Headless, it records it and opens nothing; in the browser build it opens a new tab.
  if (engine::Application::isHeadless() || engine::Application::platform() == "WebGLPlayer") {
    engine::Application::OpenURL(url);
    return true;
  }
#ifndef __EMSCRIPTEN__
  pid_t pid = 0;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  // posix_spawnp returns the error number itself instead of setting errno, hence strerror(rc). The
  // address is a single argv entry, so characters such as & or ; reach xdg-open unchanged. Success
  // means that the program was started, not that a page was shown.
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    ZvLog::Log("OpenInBrowser: can't start xdg-open: " + std::string(std::strerror(rc)), ZvLogLevel::WARNING);
    return false;
  }
  // xdg-open hands the address to the browser and ends soon after; a waiter of its own reaps it
  // then, so no finished child lingers and the frame never waits for it.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt waitpid before the child has ended; only that case (EINTR) waits
    // again, any other result ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
#endif
  return true;
}

// ---- base ----
void ConsentLawPopup::Init(ConsentsUpdatedCallback cb, const ModuleConsents& currentModuleConsents) {
  callback = std::move(cb);
  moduleConsents = currentModuleConsents;
}

void ConsentLawPopup::ConcludeOptInContent() {
  if (callback) callback(moduleConsents, ConsentData::Status::OPTIN);
}
void ConsentLawPopup::ConcludeOptOutContent() {
  if (callback) callback(moduleConsents, ConsentData::Status::OPTOUT);
}

void ConsentLawPopup::Conclude(ConsentData::Status status) {
  if (_concluded) return;  // a second click in the same frame reports nothing more
  // Set before the callback runs, so a Conclude reached from inside the callback does nothing. The
  // object is destroyed last, as the callback still reads moduleConsents.
  _concluded = true;
  if (status == ConsentData::Status::OPTIN) ConcludeOptInContent();
  else ConcludeOptOutContent();
  engine::Object::Destroy(gameObject());
}

// ---- GDPR consent ----
void GDPRConsentPopup::Awake() {
  // A click only changes the slider; the slider's change event then runs ValueChangeCheck. Any
  // other change of value therefore updates the fills and the button the same way.
  if (confirmSwitch) confirmSwitch->onClick.AddListener([this] { SliderClick(confirmSlider); });
  if (consentSwitch) consentSwitch->onClick.AddListener([this] { SliderClick(consentSlider); });
  if (confirmSlider) confirmSlider->onValueChanged.AddListener([this](float) { ValueChangeCheck(); });
  if (consentSlider) consentSlider->onValueChanged.AddListener([this](float) { ValueChangeCheck(); });
  if (privatePolicyLink) privatePolicyLink->onClick.AddListener([this] { OpenPrivacyLink(); });
}

void GDPRConsentPopup::Start() {
  if (validateBtn) validateBtn->onClick.AddListener([this] { ValidateClick(); });
  // Brings the fills, warning and button in line with the template's starting slider values,
  // before any change event has fired.
  ValueChangeCheck();
  if (popupTransform) {
    float w = popupTransform->rect().width;
    // Narrow popups get a taller reference resolution: a width of 900 gives 1125 / 900 * 2000 =
    // 2500, so 1125 x 2500. A width of 0 is left out because it would divide by zero.
    if (w > 0.0f && w < 1125.0f) {
      if (canvasScaler) canvasScaler->referenceResolution = engine::Vector2(1125.0f, 1125.0f / w * 2000.0f);
      gameObject()->SetActive(false);
      gameObject()->SetActive(true);
    }
  }
}

// Exactly 0 becomes 1 and everything else becomes 0, so a slider resting at 0.4 is switched off by
// a click.
void GDPRConsentPopup::SliderClick(engine::Slider* target) {
  if (!target) return;
  target->set_value(target->value() == 0.0f ? 1.0f : 0.0f);
}

// Only a value of exactly 1 counts as on; 0.99 is still off. A missing slider also counts as off,
// which keeps the validate button disabled.
void GDPRConsentPopup::ValueChangeCheck() {
  bool confirm = confirmSlider && confirmSlider->value() == 1.0f;
  bool consent = consentSlider && consentSlider->value() == 1.0f;
  if (confirmSliderFill) confirmSliderFill->set_fillAmount(confirm ? 1.0f : 0.0f);
  if (consentSliderFill) consentSliderFill->set_fillAmount(consent ? 1.0f : 0.0f);
  SetValidation(confirm && consent);
}

void GDPRConsentPopup::SetValidation(bool enabled) {
  if (warningText) {
    engine::Color c = warningText->color();
    // Hidden through alpha alone, so the text object stays active and keeps its colour.
    c.a = enabled ? 0.0f : 1.0f;
    warningText->set_color(c);
  }
  if (!validateBtn) return;
  if (engine::Image* image = validateBtn->GetComponent<engine::Image>()) {
    const char* path = enabled ? BTN_OK : BTN_OK_GREY;
    // Without the picture the button keeps its present sprite; whether it can be pressed is still
    // set below.
    if (engine::Resources::Exists(std::string(path) + ".png"))
      if (auto sprite = engine::Resources::Load<engine::Sprite>(path)) image->sprite = sprite;
  }
  validateBtn->set_interactable(enabled);
}

void GDPRConsentPopup::OpenPrivacyLink() { OpenInBrowser(privacyPolicyHost + PRIVACY_PATH); }

// The two switches are not stored per module. They only gate the button, so reaching this point
// grants every module.
void GDPRConsentPopup::ValidateClick() {
  for (auto& [key, value] : moduleConsents) value = true;
  Conclude(ConsentData::Status::OPTIN);
}

// ---- opt-out rows ----
void ConsentSliderController::Awake() {
  if (consentSwitch && consentSlider)
    consentSwitch->onClick.AddListener([this] { consentSlider->set_value(consentSlider->value() == 0.0f ? 1.0f : 0.0f); });
  if (consentSlider) consentSlider->onValueChanged.AddListener([this](float) { ShowState(); });
  // Shows the template's own value until SetSliderValue supplies the module's.
  ShowState();
}
void ConsentSliderController::ShowState() {
  // As the consent popup's switches: the green fill while on, the grey track alone while off.
  if (consentSliderFill) consentSliderFill->set_fillAmount(GetSliderValue() == 1.0f ? 1.0f : 0.0f);
}
std::string ConsentSliderController::PlayerFacingName(const std::string& module) {
  // What each module does for the player; a module not named here shows its identifier.
  static const std::map<std::string, std::string, std::less<>> names = {
      {"Analytics", "Analytics"}, {"AdsMediationModule", "Personalised ads"}, {"Acquisition", "Install attribution"}};
  auto it = names.find(module);
  return it != names.end() ? it->second : module;
}
void ConsentSliderController::SetModuleName(const std::string& text) {
  if (moduleName) moduleName->set_text(text);
}
void ConsentSliderController::SetSliderValue(bool on) {
  if (consentSlider) consentSlider->set_value(on ? 1.0f : 0.0f);
  // Called directly as well, so the fill is right even when the value did not change or the
  // listener is not attached yet.
  ShowState();
}
float ConsentSliderController::GetSliderValue() const { return consentSlider ? consentSlider->value() : 0.0f; }

// ---- GDPR opt-out ----
void GDPROptOutPopup::Awake() {}

void GDPROptOutPopup::Start() {
  if (validateBtn) validateBtn->onClick.AddListener([this] { ValidateClick(); });
  // Emptied before the template check, so without a template no rows are listed and ValidateClick
  // reports each module as false.
  sliderList.clear();
  engine::GameObject* rowTemplate = engine::Resources::Exists(std::string(ROW_TEMPLATE) + ".json")
                                        ? engine::Resources::Load<engine::GameObject>(ROW_TEMPLATE)
                                        : nullptr;
  if (!rowTemplate) {
    ZvLog::Log(std::string(kShortName) + ".Start: no \"UserConsent/GDPR/ModuleConsentSlider\" template", ZvLogLevel::ERROR);
    return;
  }
  for (auto& [module, consent] : moduleConsents) {
    engine::GameObject* row = engine::Instantiate(rowTemplate, sliderZone ? sliderZone.get() : transform(), false);
    auto* controller = row ? row->GetComponent<ConsentSliderController>() : nullptr;
    // A module whose row has no controller is left out of sliderList and so reads as refused in
    // ValidateClick.
    if (!controller) continue;
    controller->SetModuleName(ConsentSliderController::PlayerFacingName(module));
    controller->SetSliderValue(consent);
    sliderList[module] = controller;
  }
}

// Consent needs a listed row with its slider at exactly 1. With Analytics at 1 and Acquisition at
// 0 the callback gets true and false. The status is OPTOUT even if every row is on, so receivers
// have to read the values per module.
void GDPROptOutPopup::ValidateClick() {
  for (auto& [module, consent] : moduleConsents) {
    auto it = sliderList.find(module);
    consent = it != sliderList.end() && it->second && it->second->GetSliderValue() == 1.0f;
  }
  Conclude(ConsentData::Status::OPTOUT);
}

// ---- CCPA ----
void CCPAConsentPopup::Awake() {
  // This popup has no switches: its button reports the consents as they stand, with OPTIN.
  if (validateBtn) validateBtn->onClick.AddListener([this] { ValidateClick(); });
}

// ---- laws ----
namespace {
// Returns null when no popup could be set up, after logging a missing template or component.
// Otherwise the popup lives until its Conclude destroys it; the returned pointer carries no
// ownership.
template <class Popup>
Popup* ShowTemplate(const char* path, const ConsentLaw& law, const ModuleConsents& consents) {
  if (!engine::Resources::Exists(std::string(path) + ".json")) {
    ZvLog::Log(std::string("ConsentLaw: no \"") + path + "\" template; the popup is not shown", ZvLogLevel::ERROR);
    return nullptr;
  }
  engine::GameObject* original = engine::Resources::Load<engine::GameObject>(path);
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original, engine::Vector3(0, 0, 0), engine::Quaternion::identity());
  if (!copy) return nullptr;
  engine::Object::DontDestroyOnLoad(copy);  // the answer may come after the game scene loaded
  auto* popup = copy->GetComponent<Popup>();
  if (!popup) {
    ZvLog::Log(std::string("ConsentLaw: the \"") + path + "\" template has no popup component", ZvLogLevel::ERROR);
    return nullptr;
  }
  popup->Init(law.updateCallback, consents);
  copy->transform()->SetAsLastSibling();
  return popup;
}
}  // namespace

void GDPRConsentLaw::DisplayConsentPopup(const ModuleConsents& currentModuleConsents) {
  // The host can be set after Init because it is read only when the privacy link is clicked.
  if (auto* popup = ShowTemplate<GDPRConsentPopup>(CONSENT_TEMPLATE, *this, currentModuleConsents))
    popup->privacyPolicyHost = privacyPolicyHost;
}

bool GDPRConsentLaw::DisplayOptOutPopup(const ModuleConsents& currentModuleConsents) {
  // False tells the caller that no popup is up, so no answer will arrive through the callback.
  return ShowTemplate<GDPROptOutPopup>(OPTOUT_TEMPLATE, *this, currentModuleConsents) != nullptr;
}

}  // namespace ZarvoSDK
