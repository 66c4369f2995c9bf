/*
 * Ties a window layer's container to the rest of the window system through signals: it announces
 * itself at start, withdraws when destroyed and asks for its layer to be closed when the shading
 * is clicked. The shading is found on first use and listened to only while the container is
 * interactable.
 */
#include "ZarvoApp.WindowSystem/Api/BaseWindowContainer.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

namespace ZarvoApp::WindowSystem::Api {

void BaseWindowContainer::Start() {
  View::Start();
  if (RegisterSignal) {
    _registered = true;
    RegisterSignal->Dispatch(this);
  }
}

void BaseWindowContainer::OnDestroy() {
  View::OnDestroy();
  // Only what registered unregisters: the service removes whatever container holds the layer,
  // so one destroyed before its first start would take the live container's place away.
  if (_registered && UnregisterSignal) UnregisterSignal->Dispatch(this);
  _registered = false;
  // Uses the cached pointer directly, so destruction never starts a search. The listener captures
  // this and must not outlive the container.
  if (_clickListener && _shadingObject) _shadingCached->RemoveOnClick(_clickListener);
  _clickListener = 0;
}

IWindowShading* BaseWindowContainer::Shading() {
  if (_getShading && !_shadingCached) {
    _shadingCached = gameObject()->GetComponentInChildren<IWindowShading>(true);
    _shadingObject = dynamic_cast<engine::Object*>(_shadingCached);
    if (!_shadingCached)
      engine::Debug::LogWarning(engine::Str::Format(
          "There is no shading component found for window container of layer {0}", ToString(WindowLayer())));
  }
  // Cleared after the first call, so a missing shading is searched for and warned about only once.
  _getShading = false;
  return _shadingObject ? _shadingCached : nullptr;
}

void BaseWindowContainer::SetInteractable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  IWindowShading* shading = Shading();
  if (!shading) return;
  // A _clickListener of 0 means none is attached, which keeps clicks from being connected twice.
  if (value && !_clickListener) {
    _clickListener = shading->AddOnClick([this] { OnShadingClick(); });
  } else if (!value && _clickListener) {
    shading->RemoveOnClick(_clickListener);
    _clickListener = 0;
  }
}

void BaseWindowContainer::OnShadingClick() {
  if (CloseSignal) CloseSignal->Dispatch(WindowLayer());
}

void BaseWindowContainer::ShadeIn() {
  if (IWindowShading* shading = Shading()) shading->Show();
}

void BaseWindowContainer::ShadeOut() {
  if (IWindowShading* shading = Shading()) shading->Hide();
}

}  // namespace ZarvoApp::WindowSystem::Api
