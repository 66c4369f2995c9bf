// AnalyticsModule: named events with optional parameters for every analytics network. The
// networks are made, and their SDKs started, at the first consent grant, once a run; before
// that, events are dropped. While the module's consent is withdrawn, events are dropped too (and
// those a network still held are let go); consent given again resumes tracking. Each network
// sends at once when its SDK is initialised and stores the event otherwise. Main thread only.
#pragma once

#include "Core.SDKBundleLite/Api/ModuleTemplate.h"
#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "engine/core/ClassName.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZarvoSDK {

using EventParams = std::optional<SDKObjectMap>;

class AnalyticsSDK {
 public:
  virtual ~AnalyticsSDK() = default;
  virtual std::string ID() const = 0;
  virtual void Init() = 0;
  virtual void StoreEvent(const std::string& eventName, const SDKObjectMap* parameters);
  virtual void TrackStoreEvents();
  virtual void TrackEvent(const std::string& eventName, const SDKObjectMap* eventParam);
  virtual void LogEvent(const std::string& eventName, const SDKObjectMap* eventParam) = 0;
  virtual bool CheckIfNetworkAvailable() = 0;
  /// The adapter class's full name, for log lines.
  virtual std::string FullName() const = 0;

  std::vector<std::pair<std::string, EventParams>> storedEvent;
};

/// The analytics SDK's calls, and the in-process stand-in that records them.
class IFacebookSdk {
 public:
  virtual ~IFacebookSdk() = default;
  virtual bool IsInitialized() = 0;
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SDKObjectMap* parameters) = 0;
};

class FacebookSdkStandIn : public IFacebookSdk {
 public:
  bool IsInitialized() override { return _initialized; }
  /// Initialises at once and runs the completion callback (set `failInit` to refuse).
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SDKObjectMap* parameters) override;
  /// Holds Init's completion until CompleteInit (a slow SDK).
  bool deferInit = false;
  bool failInit = false;
  void CompleteInit();
  std::vector<std::string> calls;

 private:
  void Record(std::string call);
  bool _initialized = false;
  std::function<void()> _pending;
};

class FacebookAnalyticsSDK : public AnalyticsSDK {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AnalyticsModule.FacebookAnalyticsSDK")
  FacebookAnalyticsSDK();
  explicit FacebookAnalyticsSDK(std::shared_ptr<IFacebookSdk> sdk) : sdk(std::move(sdk)) {}
  std::string ID() const override { return "Facebook"; }
  void Init() override;
  void LogEvent(const std::string& eventName, const SDKObjectMap* eventParam) override;
  bool CheckIfNetworkAvailable() override;
  std::string FullName() const override { return std::string(kFullName); }
  std::shared_ptr<IFacebookSdk> sdk;
  /// The stand-in every new adapter uses (tests swap it).
  static std::shared_ptr<IFacebookSdk>& SharedSdk();
};

class AnalyticsModule : public ModuleWithConsent {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AnalyticsModule.AnalyticsModule")
  std::string Identifier() const override { return "Analytics"; }
  void SetIdentifier(const std::string&) override {}
  void ConsentUpdate(bool status) override;
  /// Makes the networks and starts them; nothing when they exist already.
  void Init();
  void TrackEvent(const std::string& eventName, const SDKObjectMap* eventParam,
                  const std::optional<std::string>& specificNetwork = std::nullopt);

  std::vector<std::unique_ptr<AnalyticsSDK>> networks;
};

}  // namespace ZarvoSDK
