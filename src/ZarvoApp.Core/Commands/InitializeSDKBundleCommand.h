// InitializeSDKBundleCommand: makes sure the SDK bundle object exists, then initialises the
// bundle once its core reports an instance (polled every 300 ms of real time, without limit).
// Starts its routine on the context view and returns at once: the sequence goes on.
// A missing "ZarvoSDK" template or a missing ISDKInitialization binding is logged and the start
// goes on without the bundle.
#pragma once

#include "engine/core/ClassName.h"
#include "Core.API/Api/ISDKInitialization.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

class InitializeSDKBundleCommand : public engine::inject::Command {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Core.InitializeSDKBundleCommand")
  static constexpr const char* SDK_TEMPLATE = "ZarvoSDK";
  static constexpr const char* SDK_CORE_TYPE = "ZarvoSDKCore";  ///< short type name of the bundle core
  static constexpr float POLL_INTERVAL = 0.3f;

  engine::inject::Inject<core::api::Runtime::SDKBundle::ISDKInitialization> SDKBundle{this, engine::inject::Optional};
  void Execute() override;

  /// The first live bundle core component in the loaded scenes, or null (the search before the
  /// template is instantiated; the wait itself is for ZarvoSDKCore::Instance).
  static engine::Component* FindSDKCore();

 private:
  static engine::Routine Run(std::shared_ptr<core::api::Runtime::SDKBundle::ISDKInitialization> bundle);
};

}  // namespace ZarvoApp::Core
