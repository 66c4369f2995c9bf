#include "Game.Core.Public/UI/SimpleWindowShading.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::Core::Public::UI {

void SimpleWindowShading::Awake() {
  View::Awake();
  if (_blocker) _blocker->SetActive(false);
  if (_shade) _shade->set_alpha(0.0f);
}

void SimpleWindowShading::Show() {
  // A Show during the fade-out takes the shading back up: otherwise the fade-out would end
  // after the next window opened and leave it without its backdrop and input blocker.
  bool hiding = _hiding && _hiding->IsActive();
  if (_isActive && !hiding) return;
  if (hiding) _hiding->Kill(false);
  _hiding.reset();
  _isActive = true;
  if (_blocker) _blocker->SetActive(true);
  if (!_shade) return;
  _shade->set_alpha(0.0f);
  engine::tween::DOFade(_shade.get(), 1.0f, kFadeDuration);
}

void SimpleWindowShading::Hide() {
  if (!_isActive || (_hiding && _hiding->IsActive())) return;
  if (_blocker) _blocker->SetActive(true);
  auto finish = [this, life = engine::Ref<engine::Object>(this)] {
    if (!life) return;
    _hiding.reset();
    _isActive = false;
    if (_blocker) _blocker->SetActive(false);
  };
  if (!_shade) {
    finish();
    return;
  }
  engine::tween::Kill(_shade.get());
  auto fade = engine::tween::DOFade(_shade.get(), 0.0f, kFadeDuration);
  fade->OnComplete(finish);
  _hiding = fade;
}

void SimpleWindowShading::OnPointerClick(engine::PointerEventData&) { OnClick.Invoke(); }

}  // namespace Game::Core::Public::UI
