#include "Core.SDKBundleLite/Impl/Acquisition/AcquisitionModule.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/SDKTypeRegistry.h"
#include "Core.SDKBundleLite/Impl/StandInRecord.h"
#include "engine/core/Debug.h"

namespace ZarvoSDK {

// One object plays both the SDK and its instance, so repeated calls add to the same `calls` list
// whatever key is passed.
ITenjinInstance& TenjinSdkStandIn::GetInstance(const std::string&) {
  Record("GetInstance(***)");  // the API key stays out of records and logs
  return *this;
}

// The move into `calls` must stay last, because the two lines before it still read the text.
void TenjinSdkStandIn::Record(std::string call) {
  ZvLog::Log("[Tenjin stand-in] " + call, ZvLogLevel::DEBUG);
  StandInRecord::Append("Acquisition", call);
  calls.push_back(std::move(call));
}

std::shared_ptr<ITenjinSdk>& TenjinSDK::SharedSdk() {
  static std::shared_ptr<ITenjinSdk> sdk = std::make_shared<TenjinSdkStandIn>();
  return sdk;
}

TenjinSDK::TenjinSDK() : sdk(SharedSdk()) {}

void TenjinSDK::InitSDK() {
  // A missing id source and a key left empty in the asset both end as an absent apiKey, which the
  // other methods then test before they touch the SDK.
  apiKey = IDHolder ? IDHolder->GetID<std::string>("TenjinSDK", "API Key") : std::nullopt;
  if (!apiKey) return ZvLog::Log("Tenjin API Key: (null), unable to initialize SDK", ZvLogLevel::ERROR);
  ITenjinInstance& instance = sdk->GetInstance(*apiKey);
  instance.OptIn();
  instance.Connect();
}

void TenjinSDK::TrackEvent(const std::string& event_name, const SDKStringMap* parameters) {
  if (!apiKey) return ZvLog::Log("Tenjin API Key: (null), Can't send event", ZvLogLevel::ERROR);
  ITenjinInstance& instance = sdk->GetInstance(*apiKey);
  // Only the value of the first parameter is sent, without its name. The map keeps insertion
  // order, so {"level": "3", "mode": "hard"} sends "3"; a null or empty map sends the event name
  // alone.
  if (parameters && !parameters->empty()) instance.SendEvent(event_name, parameters->begin()->second);
  else instance.SendEvent(event_name);
  engine::Debug::Log("DEBUG_TENJIN -> TrackEvent -> Tenjin Event " + event_name + " should be send");
}

void TenjinSDK::OptOutSDK() {
  if (!apiKey) return ZvLog::Log("Tenjin API Key: (null), unable to update SDK Consent", ZvLogLevel::ERROR);
  sdk->GetInstance(*apiKey).OptOut();
}

void TenjinSDK::OptInSDK() {
  if (!apiKey) return ZvLog::Log("Tenjin API Key: (null), unable to update SDK Consent", ZvLogLevel::ERROR);
  sdk->GetInstance(*apiKey).OptIn();
}

// The module does not know its core yet when this runs, so the SDK is only created here; its id
// source is set in ConsentUpdate.
void AcquisitionModule::Awake() {
  SetIdentifier("Acquisition");
  const auto& impls = SDKTypeRegistry::Implementations<AcquisitionSDK>();
  if (impls.empty()) return ZvLog::Log("No acquisition SDK detected", ZvLogLevel::WARNING);
  ZvLog::Log("At least one acquisition SDK detected and number of acquisition = " + std::to_string(impls.size()), ZvLogLevel::DEBUG);
  ZvLog::Log("Found " + impls.front().fullName + ", instantiating it", ZvLogLevel::DEBUG);
  acquisitionSDK = impls.front().create();
}

void AcquisitionModule::ConsentUpdate(bool status) {
  SetConsentStatut(status);
  ZvLog::Log(std::string("Acquisition Module : Consent is ") + BoolText(status) + " before SDK Initialisation", ZvLogLevel::INFOS);
  if (!isInit) {
    ZvLog::Log(std::string("Try Initialize Acquisition SDK : Consent Status = ") + BoolText(status), ZvLogLevel::DEBUG);
    // A refusal leaves isInit false, so a later grant can still initialise the SDK.
    if (!status) return ZvLog::Log("Acquisition SDK not initialize because module does not have consent", ZvLogLevel::WARNING);
    if (!acquisitionSDK) return ZvLog::Log("Acquisition Module initialization failed : AcquisitionSDK is null", ZvLogLevel::WARNING);
    acquisitionSDK->IDHolder = core ? core->iDHolder.get() : nullptr;
    acquisitionSDK->InitSDK();
    isInit = true;
    ZvLog::Log("Acquisition Module is initialized", ZvLogLevel::INFOS);
    return;
  }
  // While opted in, _optedOut is false: status true equals !false and returns, status false goes
  // on to opt out. A repeated false then equals !true and returns, so the SDK hears only real
  // changes.
  if (status == !_optedOut) return;  // no change
  _optedOut = !status;
  if (status) {
    ZvLog::Log("Acquisition Module : Consent given again, the SDK is opted in", ZvLogLevel::INFOS);
    // No null check is needed here, since isInit becomes true only after acquisitionSDK was found
    // non-null.
    acquisitionSDK->OptInSDK();
  } else {
    ZvLog::Log("Acquisition Module : Consent withdrawn, the SDK is opted out", ZvLogLevel::INFOS);
    acquisitionSDK->OptOutSDK();
  }
}

// Events that arrive without consent are dropped, not queued for a later grant. A null map is
// passed on as it is, so adapters must accept one.
void AcquisitionModule::TrackEvent(const std::string& event_name, const SDKStringMap* paramater) {
  if (!acquisitionSDK) return ZvLog::Log("Acquisition Module Tracking failed : AcquisitionSDK is null", ZvLogLevel::WARNING);
  if (!ConsentStatut()) return ZvLog::Log("Event not tracked because module does not have consent.", ZvLogLevel::WARNING);
  acquisitionSDK->TrackEvent(event_name, paramater);
}

}  // namespace ZarvoSDK
