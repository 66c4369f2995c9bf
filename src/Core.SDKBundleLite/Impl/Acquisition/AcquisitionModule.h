// AcquisitionModule: events for the install-attribution service (Tenjin). The adapter starts at
// the first consent update that grants consent, once a run; later, consent withdrawn opts the
// SDK out and consent given again opts it back in (without starting it again). Events without
// consent are not sent. Main thread only.
#pragma once

#include "Core.SDKBundleLite/Api/IDs.h"
#include "Core.SDKBundleLite/Api/ModuleTemplate.h"
#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "engine/core/ClassName.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZarvoSDK {

class AcquisitionSDK {
 public:
  virtual ~AcquisitionSDK() = default;
  virtual void InitSDK() = 0;
  virtual void OptOutSDK() = 0;
  /// Back in after an opt-out; the SDK is not started again.
  virtual void OptInSDK() = 0;
  virtual void TrackEvent(const std::string& event_name, const SDKStringMap* parameters) = 0;
  engine::Ref<InternalIDHolder> IDHolder;
};

/// The attribution SDK's calls (one instance per API key), and the stand-in that records them.
class ITenjinInstance {
 public:
  virtual ~ITenjinInstance() = default;
  virtual void OptIn() = 0;
  virtual void Connect() = 0;
  virtual void SendEvent(const std::string& name) = 0;
  virtual void SendEvent(const std::string& name, const std::string& value) = 0;
  virtual void OptOut() = 0;
};
class ITenjinSdk {
 public:
  virtual ~ITenjinSdk() = default;
  virtual ITenjinInstance& GetInstance(const std::string& apiKey) = 0;
};

class TenjinSdkStandIn : public ITenjinSdk, public ITenjinInstance {
 public:
  ITenjinInstance& GetInstance(const std::string& apiKey) override;
  void OptIn() override { Record("OptIn()"); }
  void Connect() override { Record("Connect()"); }
  void SendEvent(const std::string& name) override { Record("SendEvent(" + name + ")"); }
  void SendEvent(const std::string& name, const std::string& value) override { Record("SendEvent(" + name + ", " + value + ")"); }
  void OptOut() override { Record("OptOut()"); }
  std::vector<std::string> calls;

 private:
  void Record(std::string call);
};

class TenjinSDK : public AcquisitionSDK {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AcquisitionModule.TenjinSDK")
  TenjinSDK();
  explicit TenjinSDK(std::shared_ptr<ITenjinSdk> sdk) : sdk(std::move(sdk)) {}
  void InitSDK() override;
  void OptOutSDK() override;
  void OptInSDK() override;
  void TrackEvent(const std::string& event_name, const SDKStringMap* parameters) override;
  std::optional<std::string> apiKey;
  std::shared_ptr<ITenjinSdk> sdk;
  static std::shared_ptr<ITenjinSdk>& SharedSdk();
};

class AcquisitionModule : public ModuleWithConsent {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AcquisitionModule.AcquisitionModule")
  std::string Identifier() const override { return _identifier; }
  void SetIdentifier(const std::string& id) override { _identifier = id; }
  void ConsentUpdate(bool status) override;
  void TrackEvent(const std::string& event_name, const SDKStringMap* paramater);
  void Awake() override;

  std::unique_ptr<AcquisitionSDK> acquisitionSDK;
  bool isInit = false;

 private:
  std::string _identifier;
  bool _optedOut = false;
};

}  // namespace ZarvoSDK
