// IWindowAnimation: the show and hide animation of a window, a component on the window's own
// object. onFinished runs once, when the animation ends (in a later frame).
#pragma once

#include "ZarvoApp.WindowSystem/Api/AnimationTypes.h"
#include "ZarvoApp.WindowSystem/Api/IWindow.h"

#include <functional>

namespace ZarvoApp::WindowSystem::Api::Window {

class IWindowAnimation {
 public:
  virtual ~IWindowAnimation() = default;
  virtual void PlayShow(IWindow* window, AnimationTypes animation, std::function<void()> onFinished) = 0;
  virtual void PlayHide(IWindow* window, AnimationTypes animation, std::function<void()> onFinished) = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api::Window
