/*
 * Keeps a toggle button's look, its toggle value and its lock flag in step. A player's press
 * arrives through the toggle's event and ends in the same state methods that other code calls;
 * they redraw the parts and write the value back to the toggle. Only the active state notifies
 * _onSelected.
 */
#include "game/UI/UpgradeButtonView.h"

#include "engine/core/GameObject.h"
#include "game/UI/PressAnimation.h"

#include <string>

namespace Tramwick::UI {

void UpgradeButtonView::Awake() {
  View::Awake();
  if (!_toggle) return;
  _toggle->onValueChanged.AddListener([this](bool on) {
    // ShowUnlocked raises _settingState around its own set_isOn; without this test that change
    // would come back as a press and call SetActiveState from within itself.
    if (_isLocked || _settingState) return;
    if (!on) {
      SetDefaultState();
      return;
    }
    SetActiveState();
    // Only a press gets here, so a button activated from code is not animated.
    PlayPressAnimation(transform(), 0.8f);
  });
}

void UpgradeButtonView::Show(engine::Graphic* g, bool value) {
  if (g) g->gameObject()->SetActive(value);
}

void UpgradeButtonView::SetBackground(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!_backgroundImage) return;
  _backgroundImage->sprite = sprite;
  _backgroundImage->SetNativeSize();
}

void UpgradeButtonView::SetLockedState() {
  SetBackground(_lockSprite);
  Show(_levelText.get(), false);
  Show(_pointer.get(), false);
  Show(_icon.get(), false);
  Show(_levelTextBG.get(), false);
  if (_toggle) _toggle->set_interactable(false);
  // The toggle's value is left as it was; ShowUnlocked sets it when the lock is lifted.
  _isLocked = true;
}

void UpgradeButtonView::SetActiveState() {
  ShowUnlocked(_activeSprite, true);
  // Sent last, so observers find the button already drawn and unlocked.
  _onSelected.Notify(*this);
}

void UpgradeButtonView::SetDefaultState() { ShowUnlocked(_defaultSprite, false); }

// The two unlocked states differ only in their background, the pointer and the toggle's value.
void UpgradeButtonView::ShowUnlocked(const std::shared_ptr<engine::Sprite>& background, bool selected) {
  SetBackground(background);
  Show(_levelText.get(), true);
  Show(_pointer.get(), selected);
  Show(_icon.get(), true);
  Show(_levelTextBG.get(), true);  // the level badge goes with the level
  _isLocked = false;
  if (_toggle) {
    _toggle->set_interactable(true);
    // Switched here without running the player's handler a second time.
    _settingState = true;
    _toggle->set_isOn(selected);
    _settingState = false;
  }
}

void UpgradeButtonView::ActivatePlusSign(bool value) {
  if (_plusSign) _plusSign->SetActive(value);
}

void UpgradeButtonView::SetLevel(int32_t level) {
  if (_levelText) _levelText->set_text(std::to_string(level));
}

void UpgradeButtonView::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!_icon) return;
  _icon->sprite = std::move(sprite);
  _icon->SetNativeSize();
}

}  // namespace Tramwick::UI
