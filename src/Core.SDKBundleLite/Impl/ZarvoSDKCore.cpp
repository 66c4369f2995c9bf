/*
 * Builds the bundle around a single live core and forwards the game's requests to it. Awake claims
 * the instance, applies the settings and runs CoreInitialisation, which creates the modules, picks
 * the main ones for the interpreter and sets up the consent feature. From then on, ads, analytics
 * and acquisition calls pass through the interpreter, while consent calls go to the feature. The
 * consent decision itself starts only when SetProtocol is called.
 */
#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"

#include "Core.SDKBundleLite/Api/IDs.h"
#include "Core.SDKBundleLite/Impl/Acquisition/AcquisitionModule.h"
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"
#include "Core.SDKBundleLite/Impl/Analytics/AnalyticsModule.h"
#include "Core.SDKBundleLite/Impl/ConsentPreviewPanel.h"
#include "Core.SDKBundleLite/Impl/ModuleInterpreter.h"
#include "Core.SDKBundleLite/Impl/SDKTypeRegistry.h"
#include "Core.SDKBundleLite/Impl/UserConsent/UserConsentFeature.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace ZarvoSDK {

namespace {
// A function-local static is constructed on first use, so the reference is ready however early
// Instance is called.
engine::Ref<ZarvoSDKCore>& Live() {
  static engine::Ref<ZarvoSDKCore> live;
  return live;
}
void Error(const char* text) { ZvLog::Log(text, ZvLogLevel::ERROR); }
}  // namespace

void ModuleTemplate::SetBundleCore(ZarvoSDKCore* pCore) { core = pCore; }

// The constructor and destructor are defined here, where ModuleInterpreter is a complete type, as
// destroying the owned interpreter requires.
ZarvoSDKCore::ZarvoSDKCore() = default;
ZarvoSDKCore::~ZarvoSDKCore() = default;

// Null until the first core's Awake has run and again after that core is destroyed, so callers
// must check the result.
ZarvoSDKCore* ZarvoSDKCore::Instance() { return Live().get(); }

// Creation: one live core; it survives scene loads and builds the bundle at once.
void ZarvoSDKCore::Awake() {
  // A second core, for instance from a scene loaded again, removes its own object and leaves
  // before creating modules. Its _isInstance is not set here, which matters in OnDestroy.
  if (Instance() && Instance() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  // Claimed before CoreInitialisation, so that code running while the modules are created can
  // already reach this core through Instance.
  Live() = this;
  _isInstance = true;
  engine::Object::DontDestroyOnLoad(gameObject());
  // Must precede CoreInitialisation, which hands the forced grant, the test law and the
  // geolocation settings to the consent feature.
  ApplyDevelopmentSettings();
  ZvLog::level = logLevel;
  CoreInitialisation();
  if (engine::Application::isDevelopmentBuild()) ShowConsentPreview();
}

void ZarvoSDKCore::ShowConsentPreview() {
  // The preview is optional: without its template nothing is shown and nothing is logged. The
  // existence check needs the ".json" ending, while Load takes the bare name.
  if (!engine::Resources::Exists(std::string(ConsentPreviewPanel::TEMPLATE) + ".json")) return;
  engine::GameObject* original = engine::Resources::Load<engine::GameObject>(ConsentPreviewPanel::TEMPLATE);
  if (engine::GameObject* copy = original ? engine::Instantiate(original) : nullptr) engine::Object::DontDestroyOnLoad(copy);
}

// A developer can point a --dev run at another geolocation service or turn the forced grant off
// without editing the shipped template: "<data folder>/.ZarvoSDK/dev_settings.json". Release
// runs never read it.
void ZarvoSDKCore::ApplyDevelopmentSettings() {
  if (!engine::Application::isDevelopmentBuild()) return;
  const std::string path = engine::Application::persistentDataPath() + "/.ZarvoSDK/" + DEV_SETTINGS_FILE;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  if (std::filesystem::file_size(path, ec) > 64 * 1024) return ZvLog::Log("ZarvoSDKCore: " + path + " is too large; ignored", ZvLogLevel::WARNING);
  auto text = engine::FileSystem::ReadFile(path);
  // Both an unreadable file and malformed JSON end up as a value that is not an object, so the
  // single check below covers them. Exceptions are turned off for the parse.
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object()) return ZvLog::Log("ZarvoSDKCore: " + path + " is not a JSON object; ignored", ZvLogLevel::WARNING);
  // Each setting is taken only if it is present with the right type; otherwise the configured
  // value stays. A text "true" here, for example, is ignored.
  if (auto v = j.find("forceGrantConsent"); v != j.end() && v->is_boolean()) forceGrantConsent = v->get<bool>();
  if (auto v = j.find("forcedLaw"); v != j.end() && v->is_string()) {
    const std::string law = v->get<std::string>();
    // Text other than "GDPR" or "CCPA" selects DEFAULT, so an entry such as "NONE" switches off a
    // test law set in the template.
    forcedLaw = law == "GDPR" ? LawBehaviour::GDPR : law == "CCPA" ? LawBehaviour::CCPA : LawBehaviour::DEFAULT;
  }
  if (auto v = j.find("geolocationHost"); v != j.end() && v->is_string()) geolocationHost = v->get<std::string>();
  // Only whole numbers are taken: 5 is accepted, while 5.5 or "5" leaves the timeout unchanged. A
  // value of 0 means no limit for the request.
  if (auto v = j.find("geolocationTimeout"); v != j.end() && v->is_number_integer()) geolocationTimeout = v->get<int>();
  ZvLog::Log("ZarvoSDKCore: development settings from " + path, ZvLogLevel::INFOS);
}

void ZarvoSDKCore::OnDestroy() {
  // Only the core that claimed the instance clears it. Without this test, destroying a duplicate
  // could leave the live core unreachable through Instance.
  if (_isInstance && Live().get() == this) Live().reset();
  // Once the interpreter is gone, later requests log an error and the readiness queries answer
  // false.
  _moduleInterpreter.reset();
}

// The order of the three steps is fixed: the interpreter needs the modules to choose from, and the
// consent feature needs the finished list of consent modules.
void ZarvoSDKCore::CoreInitialisation() {
  ZvLog::Log("Core initialisation", ZvLogLevel::INFOS);
  // 1. The modules, in registry order, each on a child object named after its type. A module's
  //    own creation step runs while it is added, before it knows its core.
  for (const auto& type : SDKTypeRegistry::Modules()) {
    engine::GameObject* child = engine::GameObject::Create(type.fullName);
    child->transform()->SetParent(transform(), false);
    ModuleTemplate* module = type.addTo(*child);
    _modules.emplace_back(module);
    // Only modules derived from ModuleWithConsent take part in consent. They keep the registry
    // order, which is also the order in which InitModuleList enters them.
    if (auto* withConsent = dynamic_cast<ModuleWithConsent*>(module)) _consentModules.push_back(withConsent);
    module->SetBundleCore(this);
  }
  // 2. The main modules and the interpreter.
  SelectMainModules();
  ZvLog::Log("number of optional module = " + std::to_string(_optionalModules.size()), ZvLogLevel::DEBUG);
  ZvLog::Log("Number of ConsentModule ? " + std::to_string(_consentModules.size()), ZvLogLevel::INFOS);
  // 3. The consent feature, handed the consent modules and the configured overrides.
  _userConsentFeature = gameObject()->AddComponent<UserConsentFeature>();
  // The feature's Awake has no access to these settings, since they are assigned after
  // AddComponent. They must be in place before a protocol is set, because the geolocation request
  // and the popups read them then.
  _userConsentFeature->geolocationHost = geolocationHost;
  _userConsentFeature->geolocationTimeout = geolocationTimeout;
  _userConsentFeature->privacyPolicyHost = privacyPolicyHost;
  // No protocol has been set on the new feature yet, so this call only prepares the consent data;
  // the decision follows in SetProtocol.
  _userConsentFeature->InitModuleList(_consentModules, forceGrantConsent, forcedLaw);
}

// Finds the three main modules by type name and builds the interpreter from them. A main module
// that is not registered is passed on as null.
void ZarvoSDKCore::SelectMainModules() {
  _optionalModules.clear();
  AdsMediationModule* ads = nullptr;
  AnalyticsModule* analytics = nullptr;
  AcquisitionModule* acquisition = nullptr;
  for (auto& ref : _modules) {
    if (ads && analytics && acquisition) break;
    ModuleTemplate* m = ref.get();
    if (!m) continue;
    const std::string_view type = m->TypeName();
    // The comparison is on the exact full name, which is what justifies the static_cast. A
    // subclass reporting its own name would not be taken as the main module.
    if (type == AdsMediationModule::kFullName) ads = static_cast<AdsMediationModule*>(m);
    else if (type == AnalyticsModule::kFullName) analytics = static_cast<AnalyticsModule*>(m);
    else if (type == AcquisitionModule::kFullName) acquisition = static_cast<AcquisitionModule*>(m);
    else {
      ZvLog::Log("Optional module = " + m->Identifier(), ZvLogLevel::DEBUG);
      ZvLog::Log("Module class = " + std::string(type), ZvLogLevel::DEBUG);
      _optionalModules[m->Identifier()] = m;
    }
  }
  // The constructor takes acquisition before analytics, unlike the order of the variables above.
  _moduleInterpreter = std::make_unique<ModuleInterpreter>(ads, acquisition, analytics);
}

// ---- requests: through the interpreter, which checks the module that serves them ----
ModuleInterpreter* ZarvoSDKCore::Interpreter(const char* request) const {
  if (!_moduleInterpreter) ZvLog::Log(std::string("Can't ") + request + " : ModuleInterpretor is null", ZvLogLevel::ERROR);
  return _moduleInterpreter.get();
}
void ZarvoSDKCore::ShowInterstitial(const std::optional<std::string>& adUnit) {
  if (auto* i = Interpreter("ShowInterstitial")) i->ShowInterstitial(adUnit);
}
void ZarvoSDKCore::ShowRewardedVideo(const std::string& placement, const SDKObjectMap* parameters, const std::optional<std::string>& adUnit) {
  if (auto* i = Interpreter("ShowRewardedVideo")) i->ShowRewardedVideo(placement, parameters, adUnit);
}
void ZarvoSDKCore::CreateBanner(BannerPosition position, const std::optional<std::string>& adUnit) {
  // The interpreter's own name for this request is ShowBanner, and that name appears in the log
  // when the interpreter is missing.
  if (auto* i = Interpreter("ShowBanner")) i->ShowBanner(position, adUnit);
}
void ZarvoSDKCore::RemoveBanner(const std::optional<std::string>& adUnit) {
  if (auto* i = Interpreter("RemoveBanner")) i->RemoveBanner(adUnit);
}
// The readiness queries answer false without a line.
bool ZarvoSDKCore::IsInterstitialReady(const std::optional<std::string>& adUnit) {
  return _moduleInterpreter && _moduleInterpreter->IsInterstitialReady(adUnit);
}
bool ZarvoSDKCore::IsRewardedVideoReady(const std::optional<std::string>& adUnit) {
  return _moduleInterpreter && _moduleInterpreter->IsRewardedVideoReady(adUnit);
}
void ZarvoSDKCore::AddRewardDelegate(const std::string& key, RewardDelegate rv_delegate) {
  // The delegate is moved only once an interpreter is found; without one it is dropped, so the
  // caller has to register it again later.
  if (auto* i = Interpreter("AddRewardDelegate")) i->AddRewardDelegate(key, std::move(rv_delegate));
}
void ZarvoSDKCore::AnalyticsTrackEvent(const std::string& eventName, const SDKObjectMap* eventParam,
                                       const std::optional<std::string>& specificNetwork) {
  if (auto* i = Interpreter("TrackEvent")) i->AnalyticsTrackEvent(eventName, eventParam, specificNetwork);
}
void ZarvoSDKCore::AcquisitionTrackEvent(const std::string& event_name, const SDKStringMap* parameter) {
  if (auto* i = Interpreter("TrackEvent with acquisition")) i->AcquisitionTrackEvent(event_name, parameter);
}

// This is the call that sets consent processing going: the feature may request the law, show a
// popup or inform the modules straight away. The protocol is kept as a plain pointer, so it must
// outlive its use by the feature.
void ZarvoSDKCore::SetProtocol(ConsentLawProtocol* pProtocol) {
  if (!_userConsentFeature) return Error("Can't SetProtocol : UserConsentFeature is null");
  _userConsentFeature->SetProtocol(pProtocol);
}
// True only when a popup is now on screen; a missing feature, the law "NONE" and a law without an
// opt-out popup all give false.
bool ZarvoSDKCore::TriggerOptOut() {
  if (!_userConsentFeature) {
    Error("Can't OptOut : UserConsentFeature is null");
    return false;
  }
  return _userConsentFeature->TriggerOptOutPopup();
}
// The callbacks go to the interpreter and are not kept here, so a call made before the core is
// initialised is logged and has to be repeated.
void ZarvoSDKCore::SetBundleCallback(IBundlePublicCallback* callbacks) {
  if (!_moduleInterpreter) return Error("Can't SetBundleCallback : Module Interpreter is null");
  _moduleInterpreter->SetBundleCallbacks(callbacks);
}

}  // namespace ZarvoSDK
