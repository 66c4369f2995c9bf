/*
 * Fades the canvas group in and out and passes the shared progress to the bar. Show sets _isShown
 * at once, while Hide clears it only in its finishing step, after the fade. Without a canvas group
 * both skip the fade and finish immediately.
 */
#include "ZarvoApp.LoadingScreen/Impl/LoadingScreen.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace ZarvoApp::LoadingScreen::Impl {

engine::CanvasGroup* LoadingScreen::Group() {
  if (!_canvasGroupCached) _canvasGroupCached = GetComponent<engine::CanvasGroup>();
  return _canvasGroupCached;
}

void LoadingScreen::Start() {
  View::Start();
  if (LoadingState)
    _progressListener = LoadingState->AddOnProgressChange([this](float progress) { UpdateProgress(progress); });
}

void LoadingScreen::OnDestroy() {
  View::OnDestroy();
  // The model's ids start at 1, so 0 means no listener was added. The listener holds a raw this
  // and must be removed before the screen is gone.
  if (LoadingState && _progressListener) LoadingState->RemoveOnProgressChange(_progressListener);
  _progressListener = 0;
}

void LoadingScreen::UpdateProgress(float progress) {
  if (_progressBar) _progressBar->set_fillAmount(progress);
}

void LoadingScreen::Show(std::function<void()> onShown) {
  if (_isShown) return;
  _isShown = true;
  // A finished Hide left the object inactive, so it is activated before the fade starts.
  gameObject()->SetActive(true);
  engine::CanvasGroup* group = Group();
  if (!group) {
    if (onShown) onShown();
    return;
  }
  group->set_interactable(true);
  group->set_alpha(0.0f);
  engine::tween::DOFade(group, 1.0f, _animDuration)->OnComplete([onShown = std::move(onShown)] {
    if (onShown) onShown();
  });
}

void LoadingScreen::Hide(std::function<void()> onHidden) {
  if (!_isShown) return;
  // The screen may be destroyed during the fade, so life is tested before any member is touched;
  // in that case onHidden is not called either.
  auto finish = [this, life = engine::Ref<engine::Object>(this), onHidden = std::move(onHidden)] {
    if (!life) return;
    _isShown = false;
    if (engine::CanvasGroup* group = Group()) group->set_interactable(false);
    gameObject()->SetActive(false);
    engine::Debug::Log("Loading screen " + gameObject()->name() + " is hidden and inactive.");
    if (onHidden) onHidden();
  };
  engine::CanvasGroup* group = Group();
  if (!group) {
    finish();
    return;
  }
  group->set_alpha(1.0f);
  engine::tween::DOFade(group, 0.0f, _animDuration)->OnComplete(std::move(finish));
}

}  // namespace ZarvoApp::LoadingScreen::Impl
