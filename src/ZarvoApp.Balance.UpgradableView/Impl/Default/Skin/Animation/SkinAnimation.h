// SkinAnimation: the disappear, appear and pulse of one skin, all on the height (Y) scale of the
// skin's own object: appear grows it from 0.1 to 1 in 0.25 s (out-back), disappear shrinks it to
// 0.1 in 0.25 s (in-back), a pulse swells it to 1.1 and back (0.25 s each way, in-back). Each
// first completes whatever of these still runs on the object, so its completion action runs.
// With _active false each only runs its completion action. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <functional>
#include <string_view>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Animation {

class SkinAnimation : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.Animation.SkinAnimation")
  static constexpr float DURATION = 0.25f;  ///< [Units: s] of each step

  bool _active = true;  ///< editable: false skips every animation

  void PlayActivation(std::function<void()> onComplete);
  void PlayDeactivation(std::function<void()> onComplete);
  void PlayUpgrade(std::function<void()> onComplete);
  /// Completes running animations and sets the scale to 1 on all axes.
  void ResetState();
  /// Completes running animations (their completion actions run) and leaves the scale as they end.
  void Complete() { StopRunning(); }

 private:
  void StopRunning();
};

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin::Animation
