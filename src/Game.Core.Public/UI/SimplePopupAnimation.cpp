/*
 * Animates a window by scaling its RectTransform evenly on all three axes. Showing and hiding
 * share one helper, which starts a tween and reports the end through the caller's callback.
 */
#include "Game.Core.Public/UI/SimplePopupAnimation.h"

#include "engine/core/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Game::Core::Public::UI {

using ZarvoApp::WindowSystem::Api::AnimationTypes;
using ZarvoApp::WindowSystem::Api::IWindow;

namespace {
// The from value counts only when setFrom is true; otherwise the tween starts at the window's
// current scale.
void ScaleTo(IWindow* window, float from, bool setFrom, float to, std::function<void()> onFinished) {
  engine::RectTransform* rect = window ? window->Rect() : nullptr;
  if (!rect) {
    engine::Debug::LogError(std::string(SimplePopupAnimation::kShortName) + ".Play: the window has no RectTransform!");
    // The callback runs on this path too, at once, so a caller waiting for the end isn't left
    // hanging.
    if (onFinished) onFinished();
    return;
  }
  if (setFrom) rect->set_localScale(engine::Vector3(from, from, from));
  engine::tween::DOScale(rect, engine::Vector3(to, to, to), SimplePopupAnimation::kDuration)
      ->OnComplete([onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
      });
}
}  // namespace

void SimplePopupAnimation::PlayShow(IWindow* window, AnimationTypes, std::function<void()> onFinished) {
  // Scale is forced to 0 first, then goes to 1.
  ScaleTo(window, 0.0f, true, 1.0f, std::move(onFinished));
}

void SimplePopupAnimation::PlayHide(IWindow* window, AnimationTypes, std::function<void()> onFinished) {
  // The first 0 is unused. A window at scale 0.6 shrinks from 0.6, without a jump to full size.
  ScaleTo(window, 0.0f, false, 0.0f, std::move(onFinished));
}

}  // namespace Game::Core::Public::UI
