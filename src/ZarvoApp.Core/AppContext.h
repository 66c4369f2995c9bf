// AppContext: the first context of the run, built by AppRoot in "AppLauncher". It binds what
// lives for the whole run (cross-context singletons the game scene shares) and runs the app's
// start sequence on StartSignal:
//   StartCommand -> InitializeSDKBundleCommand -> InitializeWindowServiceCommand -> FinalizeStartCommand.
// Its view object is kept across scene loads, with everything on it. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

class AppContext : public engine::inject::MVCSContext {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Core.AppContext")
  using MVCSContext::MVCSContext;

  /// The framework's core keys, with the command binder swapped for the signal-driven one.
  void AddCoreComponents() override;
  void MapBindings() override;
  /// The framework's launch, then StartSignal.
  void Launch() override;
};

}  // namespace ZarvoApp::Core
