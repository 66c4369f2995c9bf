// AppRoot: the launcher scene's root component. Builds AppContext when created (manual launch)
// and launches it when first enabled, after every object of "AppLauncher" exists. Its object is
// kept across scene loads by the context.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

class AppRoot : public engine::inject::ContextView {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Core.AppRoot")
  static constexpr int TARGET_FRAME_RATE = 60;

  void Awake() override;
  void OnEnable() override;

 private:
  bool _launched = false;
};

}  // namespace ZarvoApp::Core
