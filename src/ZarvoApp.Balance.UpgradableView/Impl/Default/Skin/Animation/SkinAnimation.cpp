/*
 * Plays a skin's appear, disappear and pulse as tweens of one Y scale. The Play methods first
 * finish what is still running, so two tweens do not compete for the scale and the earlier
 * completion action runs before the new animation starts.
 */
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Animation/SkinAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Animation {

namespace tw = engine::tween;

void SkinAnimation::StopRunning() { tw::Kill(transform(), true); }

void SkinAnimation::PlayActivation(std::function<void()> onComplete) {
  if (!_active) {
    if (onComplete) onComplete();
    return;
  }
  StopRunning();
  // Set after the stop, because finishing an earlier tween would overwrite this starting height.
  transform()->set_localScale(engine::Vector3(1.0f, 0.1f, 1.0f));
  tw::DOScaleY(transform(), 1.0f, DURATION)->SetEase(engine::Ease::OutBack).OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
}

void SkinAnimation::PlayDeactivation(std::function<void()> onComplete) {
  if (!_active) {
    if (onComplete) onComplete();
    return;
  }
  StopRunning();
  // Shrinks from the present height and leaves the object at 0.1; hiding it is up to the
  // completion action.
  tw::DOScaleY(transform(), 0.1f, DURATION)->SetEase(engine::Ease::InBack).OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
}

void SkinAnimation::PlayUpgrade(std::function<void()> onComplete) {
  if (!_active) {
    if (onComplete) onComplete();
    return;
  }
  StopRunning();
  tw::DOScaleY(transform(), 1.1f, DURATION)
      ->SetEase(engine::Ease::InBack)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([onComplete] {
        if (onComplete) onComplete();
      });
}

void SkinAnimation::ResetState() {
  StopRunning();
  transform()->set_localScale(engine::Vector3::one());
}

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Animation
