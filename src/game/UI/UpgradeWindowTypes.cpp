/*
 * Tells the engine's type registry which fields the upgrade window's and the game panels'
 * components have, pairing a text name with a pointer to the member. The code makes no component
 * and keeps no state of its own; it is one function with a chain of Field calls per class. What
 * the views set while running, such as prices, click actions and subscriptions, is left out.
 */
#include "game/UI/UpgradeWindowTypes.h"

#include "engine/data/TypeFields.h"
#include "game/UI/PopupWindowsManager.h"
#include "game/UI/RoomUnlockPopupView.h"
#include "game/UI/StaffPanelView.h"
#include "game/UI/UpgradeWindowCloseButton.h"
#include "game/UI/UpgradeWindowView.h"

#include <string>

namespace Tramwick::UI {

// The compiler checks each member pointer but not the text beside it, so renaming a field means
// changing both by hand. The pointers are formed outside the classes, so a field must stay public
// to be listed here.
void RegisterUpgradeWindowTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<PopupWindowsManager>()
      .Field("_upgradeWindow", &PopupWindowsManager::_upgradeWindow)
      .Field("_roomUnlockPopup", &PopupWindowsManager::_roomUnlockPopup)
      .Field("_workerWindow", &PopupWindowsManager::_workerWindow);
  // The order within _buttons matters: button i shows Upgradables[i], button 0 is selected on
  // opening, and buttons beyond the last object are locked.
  TypeRegistry::Component<UpgradeWindowView>()
      .Field("_headerText", &UpgradeWindowView::_headerText)
      .Field("_buttons", &UpgradeWindowView::_buttons)
      .Field("_panel", &UpgradeWindowView::_panel)
      .Field("_progressbar", &UpgradeWindowView::_progressbar)
      .Field("_defaultTab", &UpgradeWindowView::_defaultTab);
  // ShowAdvice saves the colour of _levelTextBG before tinting the best buy's badge, and puts it
  // back on the others.
  TypeRegistry::Component<UpgradeButtonView>()
      .Field("_toggle", &UpgradeButtonView::_toggle)
      .Field("_icon", &UpgradeButtonView::_icon)
      .Field("_levelText", &UpgradeButtonView::_levelText)
      .Field("_levelTextBG", &UpgradeButtonView::_levelTextBG)
      .Field("_backgroundImage", &UpgradeButtonView::_backgroundImage)
      .Field("_pointer", &UpgradeButtonView::_pointer)
      .Field("_defaultSprite", &UpgradeButtonView::_defaultSprite)
      .Field("_activeSprite", &UpgradeButtonView::_activeSprite)
      .Field("_lockSprite", &UpgradeButtonView::_lockSprite)
      .Field("_plusSign", &UpgradeButtonView::_plusSign);
  // _button is a whole PurchaseButtonView here, while the _button of that class is the engine's
  // own button inside it.
  TypeRegistry::Component<UpgradePanelView>()
      .Field("_titleText", &UpgradePanelView::_titleText)
      .Field("_descriptionText", &UpgradePanelView::_descriptionText)
      .Field("_levelText", &UpgradePanelView::_levelText)
      .Field("_currentLevelText", &UpgradePanelView::_currentLevelText)
      .Field("_nextLevelText", &UpgradePanelView::_nextLevelText)
      .Field("_levelProgression", &UpgradePanelView::_levelProgression)
      .Field("_icon", &UpgradePanelView::_icon)
      .Field("_button", &UpgradePanelView::_button)
      .Field("_unlockTimer", &UpgradePanelView::_unlockTimer)
      .Field("_waitText", &UpgradePanelView::_waitText)
      .Field("_maxLevel", &UpgradePanelView::_maxLevel);
  TypeRegistry::Component<PurchaseButtonView>()
      .Field("_priceText", &PurchaseButtonView::_priceText)
      .Field("_button", &PurchaseButtonView::_button)
      .Field("_label", &PurchaseButtonView::_label)
      .Field("_background", &PurchaseButtonView::_background)
      .Field("_activeSprite", &PurchaseButtonView::_activeSprite)
      .Field("_inactiveSprite", &PurchaseButtonView::_inactiveSprite);
  // MaxValue is not listed because the window computes it on opening: three objects with a highest
  // level of 5 give 15.
  TypeRegistry::Component<ProgressbarView>()
      .Field("_fillArea", &ProgressbarView::_fillArea)
      .Field("_text", &ProgressbarView::_text);
  TypeRegistry::Component<TabView>()
      .Field("_background", &TabView::_background)
      .Field("_text", &TabView::_text)
      .Field("_selectedColor", &TabView::_selectedColor)
      .Field("_selectedTextColor", &TabView::_selectedTextColor)
      .Field("_blockedColor", &TabView::_blockedColor)
      .Field("_blockedTextColor", &TabView::_blockedTextColor);
  // _format is a static constant, so it has no value per object to register.
  TypeRegistry::Component<TimerView>().Field("_text", &TimerView::_text);
  TypeRegistry::Component<LabledButtonView>()
      .Field("_label", &LabledButtonView::_label)
      .Field("_button", &LabledButtonView::_button);
  // RemoveAllItems destroys every child of _scrollContent, so nothing permanent may be placed
  // under it.
  TypeRegistry::Component<Scroll>()
      .Field("_scrollView", &Scroll::_scrollView)
      .Field("_scrollContent", &Scroll::_scrollContent);
  TypeRegistry::Component<StaffPanelView>()
      .Field("_icon", &StaffPanelView::_icon)
      .Field("_hireButton", &StaffPanelView::_hireButton)
      .Field("_fireButton", &StaffPanelView::_fireButton);
  // _staffPanelTemplate is a plain GameObject reference, so its type does not ensure that the
  // object carries a StaffPanelView.
  TypeRegistry::Component<WorkerWindowView>()
      .Field("_icon", &WorkerWindowView::_icon)
      .Field("_header", &WorkerWindowView::_header)
      .Field("_staffPanelTemplate", &WorkerWindowView::_staffPanelTemplate)
      .Field("_scroll", &WorkerWindowView::_scroll);
  // The pop-up's SetTime takes minutes and hands _timer seconds: 1.5 becomes 90 and shows as
  // 00:01:30.
  TypeRegistry::Component<RoomUnlockPopupView>()
      .Field("_purchaseButton", &RoomUnlockPopupView::_purchaseButton)
      .Field("_timer", &RoomUnlockPopupView::_timer)
      .Field("_roomName", &RoomUnlockPopupView::_roomName);
  // _window must be the object that carries the UpgradeWindowView: deactivating it runs OnDisable,
  // which clears _isOpen, and until then Initilize returns at once.
  TypeRegistry::Component<UpgradeWindowCloseButton>()
      .Field("_window", &UpgradeWindowCloseButton::_window);
  using Pellworth::Preview::View::Impl::ProjectVersionView;
  TypeRegistry::Component<ProjectVersionView>()
      .Field("_versionFolderRect", &ProjectVersionView::_versionFolderRect)
      .Field("_versionText", &ProjectVersionView::_versionText)
      .Field("_platformText", &ProjectVersionView::_platformText)
      .Field("buildNumber", &ProjectVersionView::buildNumber);
}

}  // namespace Tramwick::UI
