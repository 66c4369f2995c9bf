// SimplePopupAnimation: a pop-up grows from nothing to full size in 0.15 s, and shrinks back.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/Window/IWindowAnimation.h"

#include "engine/core/Component.h"

namespace Game::Core::Public::UI {

// Keeps no state of its own: the window and the callback come with each call, and the requested
// animation type is ignored.
class SimplePopupAnimation final : public engine::Component, public ZarvoApp::WindowSystem::Api::Window::IWindowAnimation {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.SimplePopupAnimation")
  static constexpr float kDuration = 0.15f;

  // Ends at scale 1 whatever scale the window had before.
  void PlayShow(ZarvoApp::WindowSystem::Api::IWindow* window, ZarvoApp::WindowSystem::Api::AnimationTypes animation,
                std::function<void()> onFinished) override;
  // Leaves the window at scale 0, so it stays invisible until something scales it up, as PlayShow
  // does.
  void PlayHide(ZarvoApp::WindowSystem::Api::IWindow* window, ZarvoApp::WindowSystem::Api::AnimationTypes animation,
                std::function<void()> onFinished) override;
};

}  // namespace Game::Core::Public::UI
