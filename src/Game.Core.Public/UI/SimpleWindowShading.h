// SimpleWindowShading: the dimmed backdrop of a window layer. _blocker (a full-screen object
// that catches input behind the windows) is active from Show until the fade-out ends; _shade's
// opacity fades in and out over 0.05 s. A click on it notifies OnClick.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/IWindowShading.h"
#include "engine/core/Event.h"

#include "engine/inject/View.h"
#include "engine/ui/EventData.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Tween;
}  // namespace engine

namespace Game::Core::Public::UI {

class SimpleWindowShading final : public engine::inject::View,
                                  public ZarvoApp::WindowSystem::Api::IWindowShading,
                                  public engine::IPointerClickHandler {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.SimpleWindowShading")
  static constexpr float kFadeDuration = 0.05f;

  engine::Ref<engine::GameObject> _blocker;  ///< editable
  engine::Ref<engine::CanvasGroup> _shade;   ///< editable

  void Awake() override;
  int32_t AddOnClick(std::function<void()> observer) override { return OnClick.AddListener(std::move(observer)); }
  void RemoveOnClick(int32_t id) override { OnClick.RemoveListener(id); }
  void Show() override;
  void Hide() override;
  void OnPointerClick(engine::PointerEventData& e) override;

  bool isActive() const { return _isActive; }

  engine::Event<> OnClick;

 private:
  bool _isActive = false;
  std::shared_ptr<engine::Tween> _hiding;  ///< the running fade-out, if any
};

}  // namespace Game::Core::Public::UI
