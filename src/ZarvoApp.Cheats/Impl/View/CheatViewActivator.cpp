/*
 * Counts a hold down by frame time, starting over whenever too few fingers remain, while the
 * desktop key skips the count and leaves its state untouched.
 */
#include "ZarvoApp.Cheats/Impl/View/CheatViewActivator.h"

namespace ZarvoApp::Cheats::Impl::View {

void DefaultCheatViewActivator::Check(float deltaTime) {
  if (engine::Input::GetKeyDown(DESKTOP_KEY)) {
    ActivateHandler();
    return;
  }
  if (engine::Input::touchCount() < FINGERS) {
    _delayStarted = false;
    return;
  }
  if (!_delayStarted) {
    _timer = HOLD_TIME;
    _delayStarted = true;
  }
  _timer -= deltaTime;
  if (_timer <= 0.0f) ActivateHandler();
}

}  // namespace ZarvoApp::Cheats::Impl::View
