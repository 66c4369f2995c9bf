/*
 * Runs a window through show, close request, hide and release, with two flags that decide when it
 * takes input. Show and Hide lock input, play a sound and hand the rest to the animation
 * component, whose end callback unlocks the window after a show. Close only dispatches the
 * window's layer through the signal; hiding and releasing are separate calls.
 */
#include "ZarvoApp.WindowSystem/Api/BaseWindowView.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoApp::WindowSystem::Api {

namespace {
constexpr const char* kOpenSound = "Audio/WindowOpen";
constexpr const char* kCloseSound = "Audio/WindowClose";
}  // namespace

engine::RectTransform* BaseWindowView::Rect() {
  if (!_cachedTransform) _cachedTransform = dynamic_cast<engine::RectTransform*>(transform());
  return _cachedTransform;
}

Window::IWindowAnimation* BaseWindowView::Animation() {
  // A failed lookup is not remembered: the next call searches again.
  if (!_animCached) _animCached = GetComponent<Window::IWindowAnimation>();
  return _animCached;
}

void BaseWindowView::Show(AnimationTypes animType, std::function<void()> onShown) {
  _isInputAllowed = false;
  _isHiding = false;
  engine::AudioSystem::Get().PlayOneShot(kOpenSound);
  // The callback can outlive the window, so it checks life before it touches a member; for a
  // destroyed window onShown is dropped too. Input is unlocked before onShown runs, so onShown may
  // already call Close.
  auto finished = [this, life = engine::Ref<engine::Object>(this), onShown = std::move(onShown)] {
    if (!life) return;
    // A window closed during its show (a forced request replaced it) stays locked while it hides.
    if (!_isHiding) _isInputAllowed = true;
    if (onShown) onShown();
  };
  Window::IWindowAnimation* anim = Animation();
  if (!anim) {
    // Without an animation the window would stay locked and its layer busy for good.
    engine::Debug::LogError(engine::Str::Format(engine::LogPrefix(BaseWindowView::kShortName, "Show") + "window {0} has no IWindowAnimation component!",
                                                GetWindowType().Name()));
    // Here onShown runs before Show returns, not in a later frame.
    finished();
    return;
  }
  anim->PlayShow(this, animType, std::move(finished));
}

void BaseWindowView::Hide(AnimationTypes animType, std::function<void()> onHidden) {
  _isInputAllowed = false;
  // Stays set until the next Show, so a show callback that arrives late cannot unlock the window.
  _isHiding = true;
  engine::AudioSystem::Get().PlayOneShot(kCloseSound);
  Window::IWindowAnimation* anim = Animation();
  if (!anim) {
    engine::Debug::LogError(engine::Str::Format(engine::LogPrefix(BaseWindowView::kShortName, "Hide") + "window {0} has no IWindowAnimation component!",
                                                GetWindowType().Name()));
    if (onHidden) onHidden();
    return;
  }
  anim->PlayHide(this, animType, std::move(onHidden));
}

// Destroys the whole scene object, not just this component.
void BaseWindowView::Release() { engine::Object::Destroy(gameObject()); }

void BaseWindowView::Close() {
  if (!_isInputAllowed) {
    engine::Debug::Log(engine::LogPrefix(kLogName, "Close") + "input of window " + std::string(GetWindowType().Name()) + " is not allowed.");
    return;
  }
  if (CloseSignal) CloseSignal->Dispatch(WindowLayer());
}

}  // namespace ZarvoApp::WindowSystem::Api
