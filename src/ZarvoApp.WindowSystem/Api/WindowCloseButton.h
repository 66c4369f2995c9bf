// WindowCloseButton: put it on a Button inside a window template; a click closes the window the
// button sits in (through the window's own Close, so a click during an animation is ignored).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace ZarvoApp::WindowSystem::Api {

class WindowCloseButton final : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Api.WindowCloseButton")
  void Start() override;
  void OnDestroy() override;

 private:
  int32_t _listener = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
