// UpgradeButtonView: the toggle button of one object in the upgrade window: its icon, a level
// badge and a plus sign while the object is not bought yet. Three states (the background takes
// its sprite's own size in each):
//   locked  - _lockSprite; no level, pointer, icon or badge; not interactable
//   active  - _activeSprite; level with its badge, pointer and icon; switched on; then OnSelected
//   default - _defaultSprite; level with its badge and icon; switched off
// The player switching it on gives the active state and the press animation (0.8); switching
// it off the default state; changes while locked are ignored. Main thread only.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string_view>

namespace Tramwick::UI {

class UpgradeButtonView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.UpgradeButtonView")

  engine::Ref<engine::Toggle> _toggle;              ///< editable
  engine::Ref<engine::Image> _icon;                 ///< editable
  engine::Ref<engine::Text> _levelText;             ///< editable
  engine::Ref<engine::Image> _levelTextBG;          ///< editable
  engine::Ref<engine::Image> _backgroundImage;      ///< editable
  engine::Ref<engine::Image> _pointer;              ///< editable
  std::shared_ptr<engine::Sprite> _defaultSprite;   ///< editable
  std::shared_ptr<engine::Sprite> _activeSprite;    ///< editable
  std::shared_ptr<engine::Sprite> _lockSprite;      ///< editable
  engine::Ref<engine::GameObject> _plusSign;        ///< editable

  ::ZarvoApp::Utils::ObserverList<UpgradeButtonView&>& OnSelected() { return _onSelected; }

  void Awake() override;
  void SetLevel(int32_t level);
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetLockedState();
  void SetActiveState();
  void SetDefaultState();
  void ActivatePlusSign(bool value);

  bool isLocked() const { return _isLocked; }

 private:
  void SetBackground(const std::shared_ptr<engine::Sprite>& sprite);
  void ShowUnlocked(const std::shared_ptr<engine::Sprite>& background, bool selected);
  void Show(engine::Graphic* g, bool value);

  bool _isLocked = false;
  bool _settingState = false;
  ::ZarvoApp::Utils::ObserverList<UpgradeButtonView&> _onSelected;
};

}  // namespace Tramwick::UI
