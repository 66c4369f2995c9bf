/*
 * Moves the window's rectangle between its anchor and a point below it, and fades the canvas group
 * alongside when there is one. Both directions first fetch the rectangle through RectOf, and the
 * end of the move alone reports completion.
 */
#include "ZarvoApp.WindowSystem/Api/Window/SimpleSlideWindowAnimation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoApp::WindowSystem::Api::Window {

namespace {

/// Finishes at once when the window has no rectangle to move, so its show or hide still ends.
engine::RectTransform* RectOf(IWindow* window, const std::function<void()>& onFinished) {
  engine::RectTransform* rect = window ? window->Rect() : nullptr;
  if (!rect) {
    // The callback has already run when null is returned, so callers just return and must not call
    // it again.
    engine::Debug::LogError("SimpleSlideWindowAnimation: the window has no RectTransform!");
    if (onFinished) onFinished();
  }
  return rect;
}

}  // namespace

void SimpleSlideWindowAnimation::PlayShow(IWindow* window, AnimationTypes, std::function<void()> onFinished) {
  engine::RectTransform* rect = RectOf(window, onFinished);
  if (!rect) return;
  // Placed at y = -160 before the tween starts, so the window travels from there to 0 in 0.15 s by
  // default.
  rect->set_anchoredPosition(engine::Vector2(0.0f, -kSlideOffset));
  engine::tween::DOAnchorPos(rect, engine::Vector2(0.0f, 0.0f), _duration)->OnComplete([onFinished] {
    if (onFinished) onFinished();
  });
  if (auto* group = rect->gameObject()->GetComponent<engine::CanvasGroup>()) {
    group->set_alpha(0.0f);
    engine::tween::DOFade(group, 1.0f, _duration);
  }
}

void SimpleSlideWindowAnimation::PlayHide(IWindow* window, AnimationTypes, std::function<void()> onFinished) {
  engine::RectTransform* rect = RectOf(window, onFinished);
  if (!rect) return;
  engine::tween::DOAnchorPos(rect, engine::Vector2(0.0f, -kSlideOffset), _duration)->OnComplete([onFinished] {
    if (onFinished) onFinished();
  });
  if (auto* group = rect->gameObject()->GetComponent<engine::CanvasGroup>()) {
    // Starts the fade from full opacity, even if an interrupted show left the alpha partway.
    group->set_alpha(1.0f);
    engine::tween::DOFade(group, 0.0f, _duration);
  }
}

}  // namespace ZarvoApp::WindowSystem::Api::Window
