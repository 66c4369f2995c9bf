// SimpleSlideWindowAnimation: a window slides up 160 units into place while its canvas group
// fades in, and back down while fading out. Put it on the window's own object, beside a
// CanvasGroup (without one the window only slides).
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/Window/IWindowAnimation.h"

#include "engine/core/Component.h"

namespace ZarvoApp::WindowSystem::Api::Window {

class SimpleSlideWindowAnimation final : public engine::Component, public IWindowAnimation {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Api.Window.SimpleSlideWindowAnimation")
  /// How far below its anchor the window starts and ends. [Units: UI units]
  static constexpr float kSlideOffset = 160.0f;

  float _duration = 0.15f;  ///< [Limit: >= 0] [Units: s] editable

  void PlayShow(IWindow* window, AnimationTypes animation, std::function<void()> onFinished) override;
  void PlayHide(IWindow* window, AnimationTypes animation, std::function<void()> onFinished) override;
};

}  // namespace ZarvoApp::WindowSystem::Api::Window
