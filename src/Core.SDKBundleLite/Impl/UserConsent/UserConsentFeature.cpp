/*
 * Settles the user's consent in stages and passes it to the modules. InitModuleList fills userData
 * from defaults, the stored record and overrides; ProcessConsent then either asks for the law or
 * goes straight to ManageConsentLaw. That step either shows a popup and waits for its callback, or
 * continues at once; both ways lead to UpdateOpt, which informs the modules, saves and notifies
 * the protocol. Awake must have run before InitModuleList, and processing waits until a protocol
 * is set.
 */
#include "Core.SDKBundleLite/Impl/UserConsent/UserConsentFeature.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentFileManager.h"
#include "Core.SDKBundleLite/Impl/UserConsent/IPGeolocationRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"

namespace ZarvoSDK {

// A preference that was never written reads as 0 and so counts as no agreement. A value of 1 has
// the same effect as a configured full grant.
bool OldVersionChecker::WasGDPRCompliant() { return engine::PlayerPrefs::GetInt(PREF_KEY, 0) == 1; }

void UserConsentFeature::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  managedLaw = SDKTypeRegistry::Implementations<ConsentLaw>();
  // Read now, as the core creates the feature: InitModuleList takes it in before anything decides.
  _stored = ConsentFileManager::ReadConsent();
}

void UserConsentFeature::Start() {
  ZvLog::Log(std::string("Start UserConsent = ManagedLaw is null ? ") + BoolText(false), ZvLogLevel::DEBUG);
  for (auto& law : managedLaw) ZvLog::Log("Variable Find with ConsentLaw Type = " + law.fullName, ZvLogLevel::DEBUG);
}

void UserConsentFeature::Save() { ConsentFileManager::SaveConsent(userData); }

// Sets only the status and the law; the module values turn true later, when ManageConsentLaw meets
// the law "NONE".
void UserConsentFeature::ForceGrantConsent() {
  userData.consentStatus = ConsentData::Status::OPTIN;
  userData.applicableLaw = "NONE";
}

// The order matters: defaults first, then the stored record over them, then the forced grant, then
// the test law. Merging the record after the grant would let a stored OPTOUT undo it.
void UserConsentFeature::InitModuleList(const std::vector<ModuleWithConsent*>& templates, bool grantFullConsent, LawBehaviour lawForTest) {
  const bool granted = OldVersionChecker::WasGDPRCompliant() || grantFullConsent;
  for (ModuleWithConsent* m : templates) {
    if (!m) {
      ZvLog::Log("Module is null", ZvLogLevel::DEBUG);
      continue;
    }
    modulesList.Set(m->Identifier(), engine::Ref<ModuleWithConsent>(m));
    // The default equals the grant flag, so a module absent from the stored record, such as a
    // newly added one, starts without consent unless a full grant applies.
    userData.modStatus.Set(m->Identifier(), granted);
  }
  // The user's stored decision comes in before anything decides: whoever answered is not asked
  // again, and each module is given the consent the user left it with.
  if (_stored) ConsentFileManager::ApplyConsent(*_stored, userData);
  _stored.reset();
  if (granted) {
    ZvLog::Log("UserConsentModule initialize with full Consent", ZvLogLevel::DEBUG);
    ForceGrantConsent();
  }
  const std::string testLaw = lawForTest == LawBehaviour::DEFAULT ? std::string() : ToString(lawForTest);
  // The test law changes nothing when it is already the user's law, so an answer given under it
  // survives restarts. A full grant outranks it.
  if (testLaw.empty() || granted || userData.applicableLaw == testLaw) {
    ZvLog::Log("Law behaviour is DEFAULT or user already has law set", ZvLogLevel::DEBUG);
  } else {
    if (!userData.applicableLaw.empty()) {
      // A decision taken under another law is no answer under this one.
      ZvLog::Log("Law " + testLaw + " imposed for testing: the stored decision under law " + userData.applicableLaw + " does not count",
                 ZvLogLevel::INFOS);
      // With a stored GDPR opt-in and CCPA imposed, the status returns to UNKNOWN and each module
      // value to false before the law is replaced.
      userData.consentStatus = ConsentData::Status::UNKNOWN;
      for (auto& [key, value] : userData.modStatus) value = false;
    }
    userData.applicableLaw = testLaw;
  }
  if (protocol) ProcessConsent();
  else ZvLog::Log("Protocol not set yet. ProcessConsent will be called when SetProtocol is called", ZvLogLevel::WARNING);
}

// Setting a protocol starts the decision at once, so InitModuleList must have filled userData by
// then. Calling this again runs the decision again.
void UserConsentFeature::SetProtocol(ConsentLawProtocol* pProtocol) {
  protocol = pProtocol;
  ProcessConsent();
}

// A status of OPTIN needs no law, so it skips the request even when the law is empty.
void UserConsentFeature::ProcessConsent() {
  if (userData.applicableLaw.empty() && userData.consentStatus != ConsentData::Status::OPTIN) RequestGeolocation();
  else ManageConsentLaw();
}

void UserConsentFeature::RequestGeolocation() {
  auto* request = gameObject()->AddComponent<IPGeolocationRequest>();
  request->host = geolocationHost;
  request->timeout = geolocationTimeout;
  // The answer arrives in a later frame, when this feature may be gone; the callbacks therefore
  // hold Refs and test them instead of using a bare this.
  engine::Ref<UserConsentFeature> self(this);
  engine::Ref<IPGeolocationRequest> requestRef(request);
  auto done = [self, requestRef] {
    if (requestRef) engine::Object::Destroy(requestRef.get());
  };
  request->GeolocateUser(
      [self, done](const IPLocApplicableLaw& answer) {
        if (!self) return;
        ZvLog::Log("Law detected with Geolocation : " + answer.law, ZvLogLevel::INFOS);
        self->userData.applicableLaw = answer.law;
        // Saved before any popup is answered, so the next run finds the law in the file and need
        // not ask the service again.
        self->Save();
        done();
        self->ManageConsentLaw();
      },
      [self, done](const std::string&) {
        if (!self) return;
        ZvLog::Log("Can't get Geolocation from server", ZvLogLevel::WARNING);
        done();
        // The law stays empty after a failure, so no popup is shown and the current consents are
        // applied as they are. Unless the status is OPTIN, the next run asks the service again.
        self->ManageConsentLaw();
      });
}

std::unique_ptr<ConsentLaw> UserConsentFeature::CreateLaw(const std::string& className) {
  for (auto& law : managedLaw)
    if (law.shortName == className) {
      std::unique_ptr<ConsentLaw> made = law.create();
      engine::Ref<UserConsentFeature> self(this);
      // The popup's answer comes back through this callback. It holds a Ref, so an answer given
      // after the feature is gone does nothing.
      made->SetCallback([self](const ModuleConsents& consents, ConsentData::Status status) {
        if (self) self->UpdateOpt(consents, status);
      });
      made->privacyPolicyHost = privacyPolicyHost;
      return made;
    }
  return nullptr;
}

// The law's name selects its class: "GDPR" looks for "GDPRConsentLaw". An unregistered law shows
// no popup, and its user keeps the current status and module values.
void UserConsentFeature::ManageConsentLaw() {
  const std::string userLaw = userData.applicableLaw + "ConsentLaw";
  ZvLog::Log(std::string("managedLaw is null ? ") + BoolText(false), ZvLogLevel::DEBUG);
  bool managed = false;
  // An empty law would yield just "ConsentLaw", the name of the base class, so it is never looked
  // up.
  if (userLaw != "ConsentLaw")
    for (auto& law : managedLaw)
      if (law.shortName == userLaw) {
        managed = true;
        ZvLog::Log("Law " + userLaw + " is managed in Bundle", ZvLogLevel::INFOS);
      }
  // ForceGrantConsent sets OPTIN, which also keeps the popup branch below from being taken.
  if (userData.applicableLaw == "NONE") {
    ZvLog::Log("No Law concerned for this user", ZvLogLevel::DEBUG);
    ForceGrantConsent();
    for (auto& [key, value] : userData.modStatus) value = true;
  }
  if (managed && userData.consentStatus == ConsentData::Status::UNKNOWN) {
    ZvLog::Log("ClassName: " + userLaw, ZvLogLevel::INFOS);
    applicableLaw = CreateLaw(userLaw);
    if (applicableLaw) applicableLaw->DisplayConsentPopup(userData.modStatus);
    ZvLog::Log("User consent set to UNKNOWN", ZvLogLevel::INFOS);
    // Nothing is sent to the modules, saved or reported to the protocol on this path until the
    // popup calls back into UpdateOpt.
    return;
  }
  ModuleConsents current = userData.modStatus;
  UpdateOpt(current, userData.consentStatus);
}

void UserConsentFeature::UpdateOpt(const ModuleConsents& modulesConsent, ConsentData::Status status) {
  // Entries are erased from the copy because the loop is still walking the original. With {A:
  // true, B: false} and B no longer in modulesList, A receives true and {A: true} is saved.
  ModuleConsents copy = modulesConsent;
  bool removed = false;
  for (auto& [key, value] : modulesConsent) {
    engine::Ref<ModuleWithConsent>* module = modulesList.Find(key);
    bool present = module && *module;
    if (present) ZvLog::Log("Module " + key + " is still here. No need to delete it", ZvLogLevel::DEBUG);
    else ZvLog::Log("Module " + key + " got removed. Need to delete it from SaveFile and userData", ZvLogLevel::DEBUG);
    if (!present) {
      if (copy.Contains(key)) {
        ZvLog::Log("Remove " + key + " from user_data", ZvLogLevel::DEBUG);
        copy.Erase(key);
        removed = true;
      }
    } else {
      (*module)->ConsentUpdate(value);
    }
  }
  if (removed) ZvLog::Log("Module list changed. Need to update UserData with updated Dictionary", ZvLogLevel::INFOS);
  else ZvLog::Log("Module list did not changed", ZvLogLevel::INFOS);
  // The answer becomes the stored consent (a popup reports its edited map here).
  userData.modStatus = copy;
  userData.consentStatus = status;
  // The save comes before the protocol is told, so the decision has been handed to the file by the
  // time the protocol reacts.
  Save();
  if (protocol) protocol->ConsentLawAccepted();
  else ZvLog::Log("You need to use SetProtocol(ConsentLawProtocol protocol) to process consent", ZvLogLevel::WARNING);
}

bool UserConsentFeature::TriggerOptOutPopup() {
  if (userData.applicableLaw == "NONE") return false;
  // After a run that used a stored answer no law object exists yet, because ManageConsentLaw makes
  // one only for a popup; it is then made here and kept for later calls.
  if (!applicableLaw) applicableLaw = CreateLaw(userData.applicableLaw + "ConsentLaw");
  return applicableLaw && applicableLaw->DisplayOptOutPopup(userData.modStatus);
}

}  // namespace ZarvoSDK
