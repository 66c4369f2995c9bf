/*
 * Sends game events to the registered analytics networks while the user consents. The module
 * creates and starts the networks at the first grant and from then on hands them each event that
 * passes the consent check. A network logs an event at once when its SDK is ready and stores it
 * otherwise; the Facebook adapter sends the stored ones when its start completes. Withdrawn
 * consent stops tracking and empties the stores, but leaves the networks in place.
 */
#include "Core.SDKBundleLite/Impl/Analytics/AnalyticsModule.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/SDKTypeRegistry.h"
#include "Core.SDKBundleLite/Impl/StandInRecord.h"
#include "engine/core/Time.h"

namespace ZarvoSDK {

namespace {
const char* TAG = "[AnalyticsModule] ";

// Null gives "none" and an empty map "{}"; two entries give, for example, "{(level,3),
// (mode,easy)}".
std::string ParamsText(const SDKObjectMap* params) {
  if (!params) return "none";
  std::string out = "{";
  bool first = true;
  for (auto& [k, v] : *params) {
    if (!first) out += ", ";
    first = false;
    out += "(" + k + "," + v.ToText() + ")";
  }
  return out + "}";
}
}  // namespace

// ---- network base ----
void AnalyticsSDK::StoreEvent(const std::string& eventName, const SDKObjectMap* parameters) {
  // The parameters are copied, since the caller's map need not live until the event is sent.
  // Absent ones stay distinct from an empty map.
  storedEvent.emplace_back(eventName, parameters ? EventParams(*parameters) : std::nullopt);
}

void AnalyticsSDK::TrackStoreEvents() {
  ZvLog::Log(std::string(TAG) + "Tracking Stored Events for network " + ID(), ZvLogLevel::DEBUG);
  // Taken into a local list first, so an event stored during the sending joins a fresh list
  // instead of changing the one being walked.
  auto events = std::move(storedEvent);
  storedEvent.clear();
  // Calls LogEvent directly, without checking availability again; the caller makes sure the SDK is
  // ready.
  for (auto& [name, params] : events) LogEvent(name, params ? &*params : nullptr);
}

void AnalyticsSDK::TrackEvent(const std::string& eventName, const SDKObjectMap* eventParam) {
  // Asked anew for every event, so storing ends by itself once the SDK is ready.
  if (CheckIfNetworkAvailable()) return LogEvent(eventName, eventParam);
  ZvLog::Log(std::string(TAG) + "StoreEvent " + eventName + " for network " + ID(), ZvLogLevel::DEBUG);
  StoreEvent(eventName, eventParam);
}

// ---- Facebook stand-in ----
void FacebookSdkStandIn::Record(std::string call) {
  ZvLog::Log("[Facebook stand-in] " + call, ZvLogLevel::DEBUG);
  StandInRecord::Append("Analytics", call);
  // The text is moved away here, so this has to stay the last use of it.
  calls.push_back(std::move(call));
}

void FacebookSdkStandIn::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
  (void)onHideUnity;  // the desktop game is never hidden by the SDK
  Record("Init()");
  // Kept rather than called, so that with deferInit the start stays pending until CompleteInit is
  // called.
  _pending = std::move(onInitComplete);
  if (!deferInit) CompleteInit();
}

void FacebookSdkStandIn::CompleteInit() {
  // Set before the callback runs, because the callback branches on whether the start succeeded.
  _initialized = !failInit;
  // The callback is taken out before it is called, so a second CompleteInit finds nothing to run.
  auto done = std::move(_pending);
  _pending = nullptr;
  if (done) done();
}

void FacebookSdkStandIn::ActivateApp() { Record("ActivateApp()"); }

void FacebookSdkStandIn::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SDKObjectMap* parameters) {
  (void)valueToSum;
  Record("LogAppEvent(" + name + ", " + ParamsText(parameters) + ")");
}

// ---- Facebook adapter ----
std::shared_ptr<IFacebookSdk>& FacebookAnalyticsSDK::SharedSdk() {
  // One instance serves every adapter made with the default constructor, so a later adapter can
  // find the SDK already started.
  static std::shared_ptr<IFacebookSdk> sdk = std::make_shared<FacebookSdkStandIn>();
  return sdk;
}

FacebookAnalyticsSDK::FacebookAnalyticsSDK() : sdk(SharedSdk()) {}

void FacebookAnalyticsSDK::Init() {
  if (sdk->IsInitialized()) {
    ZvLog::Log(std::string(TAG) + "FacebookAnalytics was already initialized, Activating App.", ZvLogLevel::INFOS);
    sdk->ActivateApp();
    return;
  }
  ZvLog::Log(std::string(TAG) + "FacebookAnalytics-> Init", ZvLogLevel::INFOS);
  // The SDK may hold on to this callback; a shared pointer in it would make the SDK keep itself
  // alive. The adapter is captured as a plain pointer and must outlive a pending start.
  std::weak_ptr<IFacebookSdk> weak = sdk;
  sdk->Init(
      [this, weak] {
        auto s = weak.lock();
        if (!s) return;
        if (s->IsInitialized()) {
          ZvLog::Log(std::string(TAG) + "FB is Initialized, Activating FB", ZvLogLevel::INFOS);
          s->ActivateApp();
          // Events that came while the SDK was starting go out now, in their order.
          if (!storedEvent.empty()) TrackStoreEvents();
        } else {
          // Stored events are kept, and while the SDK stays uninitialised new ones join them.
          ZvLog::Log(std::string(TAG) + "Failed to initialize the Facebook SDK", ZvLogLevel::WARNING);
        }
      },
      [](bool shown) {
        // Hiding the game stops game time and showing it sets the scale to 1, whatever it was
        // before.
        engine::Time::set_timeScale(shown ? 1.0f : 0.0f);
        ZvLog::Log(std::string(TAG) + (shown ? "Game shown: time scale 1" : "Game hidden: time scale 0"), ZvLogLevel::DEBUG);
      });
}

void FacebookAnalyticsSDK::LogEvent(const std::string& eventName, const SDKObjectMap* eventParam) {
  ZvLog::Log(std::string(TAG) + "Facebook-> LogEvent " + eventName + (eventParam ? " with params." : " without params."), ZvLogLevel::DEBUG);
  sdk->LogAppEvent(eventName, std::nullopt, eventParam);
}

bool FacebookAnalyticsSDK::CheckIfNetworkAvailable() {
  bool ok = sdk->IsInitialized();
  ZvLog::Log(std::string(TAG) + "Facebook checking if network available: " + BoolText(ok), ZvLogLevel::DEBUG);
  return ok;
}

// ---- module ----
void AnalyticsModule::ConsentUpdate(bool status) {
  ZvLog::Log(std::string(TAG) + "Consent is " + BoolText(status) + " before module Initialization.", ZvLogLevel::DEBUG);
  // Read before it is overwritten, as the comparison below needs the old value.
  const bool had = ConsentStatut();
  SetConsentStatut(status);
  // No networks yet: a grant starts them, a refusal is only remembered. For example, the updates
  // false, true, true, false, true do nothing, start, do nothing, stop and resume.
  if (networks.empty()) {
    if (status) Init();
    return;
  }
  // The networks run already: a change of mind stops or resumes tracking, nothing starts again.
  if (status == had) return;
  if (status) return ZvLog::Log(std::string(TAG) + "Consent given again: events are tracked", ZvLogLevel::INFOS);
  ZvLog::Log(std::string(TAG) + "Consent withdrawn: events are no longer tracked", ZvLogLevel::INFOS);
  for (auto& n : networks) {
    if (n->storedEvent.empty()) continue;
    ZvLog::Log(std::string(TAG) + "Dropped " + std::to_string(n->storedEvent.size()) + " stored events of network " + n->ID(),
               ZvLogLevel::INFOS);
    // The start callback sends whatever is stored without looking at consent, so events left here
    // could still go out after the withdrawal.
    n->storedEvent.clear();
  }
}

void AnalyticsModule::Init() {
  if (!networks.empty()) return;  // made once a run, however many grants come
  for (auto& impl : SDKTypeRegistry::Implementations<AnalyticsSDK>()) networks.push_back(impl.create());
  // With nothing registered the list stays empty, so the next grant tries again.
  if (networks.empty()) return ZvLog::Log(std::string(TAG) + "Trying to init networks with an empty network list.", ZvLogLevel::WARNING);
  for (auto& n : networks) {
    ZvLog::Log(std::string(TAG) + "Init network " + n->ID(), ZvLogLevel::DEBUG);
    n->Init();
  }
}

void AnalyticsModule::TrackEvent(const std::string& eventName, const SDKObjectMap* eventParam,
                                 const std::optional<std::string>& specificNetwork) {
  ZvLog::Log(std::string(TAG) + "Tracking event " + eventName, ZvLogLevel::INFOS);
  // The level is tested first so that the parameter text is built only when it will be logged.
  if (ZvLog::level == ZvLogLevel::DEBUG) {
    if (eventParam) {
      std::string joined;
      for (auto& [k, v] : *eventParam) joined += " (" + k + "," + v.ToText() + ") ";
      ZvLog::Log(std::string(TAG) + "Event params:" + joined, ZvLogLevel::DEBUG);
    } else {
      ZvLog::Log(std::string(TAG) + "Event without parameters", ZvLogLevel::INFOS);
    }
  }
  // Before the first grant the list is empty and this test doesn't apply; the event then finds no
  // network below and is lost, not stored.
  if (!networks.empty() && !ConsentStatut())
    return ZvLog::Log(std::string(TAG) + "Event " + eventName + " not tracked: the module does not have consent", ZvLogLevel::DEBUG);
  if (specificNetwork) {
    ZvLog::Log(std::string(TAG) + "Event have specific network: " + *specificNetwork, ZvLogLevel::INFOS);
    // Only the first network with this ID gets the event. An unknown ID ends in a warning and
    // doesn't fall back to all networks.
    for (auto& n : networks)
      if (n->ID() == *specificNetwork) {
        ZvLog::Log(std::string(TAG) + "Tracking event on specific network " + n->FullName(), ZvLogLevel::INFOS);
        n->TrackEvent(eventName, eventParam);
        return;
      }
    ZvLog::Log(std::string(TAG) + "Didn't find specific network " + *specificNetwork + " in the network list.", ZvLogLevel::WARNING);
    return;
  }
  for (auto& n : networks) {
    ZvLog::Log(std::string(TAG) + "Tracking event on network " + n->FullName(), ZvLogLevel::INFOS);
    n->TrackEvent(eventName, eventParam);
  }
}

}  // namespace ZarvoSDK
