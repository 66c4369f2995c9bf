// UpgradeWindowView: the upgrade window of one area: a row of object buttons, the detail panel of
// the chosen object and a progress bar of the area's levels. Initilize fills it for an area (a
// second area asked for while it is open is ignored); choosing a button deselects the previous
// object, fills the panel and selects the new object (its skins highlighted, the camera on it).
// After every press of the purchase button the button row, the panel and the bar show the new
// state; at the maximum level the purchase button and level progression are hidden ("Max level"
// stands in the button's place). A level that opens only after a wait says so before it is bought.
// Esc (a desktop's, or a phone's Back) closes the window as its close control does. Closing the
// window (deactivating its object) deselects the chosen object. While a timed unlock of the chosen
// object runs, the panel and the purchase button count it down (the button cannot be pressed
// then); when it ends the window shows the new level. The label ("Purchase" / "Upgrade"), the plus
// sign and the level texts always follow the unit's level, so a refused purchase changes none
// of them. A price is shown and checked in each of its currencies: the game currency of each
// currency id comes from SetCurrency (Initilize's currency pays "soft").
// Main thread only.
#pragma once

#include "Tramwick.Economics/ICurrency.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/Text.h"
#include "game/UI/ProgressbarView.h"
#include "game/UI/TabView.h"
#include "game/UI/UpgradeButtonView.h"
#include "game/UI/UpgradePanelView.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Upgrades {
class UpgradableMediator;
}

namespace Tramwick::UI {

class UpgradeWindowView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.UpgradeWindowView")
  using Mediator = ::Upgrades::UpgradableMediator;

  engine::Ref<engine::Text> _headerText;                    ///< editable
  std::vector<engine::Ref<UpgradeButtonView>> _buttons;     ///< editable, in screen order
  engine::Ref<UpgradePanelView> _panel;                     ///< editable
  engine::Ref<ProgressbarView> _progressbar;                ///< editable
  engine::Ref<TabView> _defaultTab;                         ///< editable
  std::vector<engine::Ref<Mediator>> Upgradables;

  void Initilize(const std::string& header, const std::vector<engine::Ref<Mediator>>& mediators,
                 std::shared_ptr<Tramwick::Economics::ICurrency> currency);
  /// The game currency that pays the price entries of `currencyId`, and its picture in the price text.
  void SetCurrency(const std::string& currencyId, std::shared_ptr<Tramwick::Economics::ICurrency> currency,
                   int32_t spriteIndex);
  void OnDisable() override;
  /// Follows a timed unlock of the chosen object: its countdown, and the new level when it ends.
  void Update() override;
  void OnDestroy() override;

  bool isOpen() const { return _isOpen; }
  Mediator* currentSelectedObject() const { return _currentSelectedObject.get(); }

 private:
  void SetUpButtons();
  void SetPanel(UpgradeButtonView& button);
  void OnUpgrade(Mediator& mediator);
  void ShowLevel(Mediator& mediator);
  void UpdateProgressbar();
  /// Scales the window down where the screen is narrower than its layout.
  void FitToScreen();
  void ShowPrice(Mediator& mediator);
  void ShowTimeLeft(Mediator& mediator);
  /// Under the chosen object's description, what limits the restaurant's customers; the level
  /// badge of the object whose next level raises the income most turns gold.
  void ShowAdvice();
  std::string DescriptionOf(Mediator& mediator) const;
  /// "Main Counter shows level 2, price 5046." (at the highest level: "..., its highest.").
  static std::string LevelAndPrice(const Mediator& mediator);
  void Unsubscribe();
  int IndexOf(const Mediator& m) const;

  engine::Ref<Mediator> _currentSelectedObject;
  std::string _limitText;
  const Mediator* _bestHere = nullptr;  ///< the object whose next level adds the most income
  double _bestGain = 0.0;
  std::vector<engine::Color> _badgeColors;  ///< each button's own badge colour
  std::shared_ptr<Tramwick::Economics::ICurrency> _currency;
  struct PayingCurrency {
    std::shared_ptr<Tramwick::Economics::ICurrency> currency;
    int32_t spriteIndex = 0;
  };
  std::map<std::string, PayingCurrency> _currencies;
  std::vector<std::string> _unknownCurrencies;  ///< ids already reported
  bool _isOpen = false;
  bool _wasUnlocking = false;
  ::ZarvoApp::Utils::Observer<UpgradeButtonView&> _selectedObserver;
  ::ZarvoApp::Utils::Observer<Mediator&> _upgradeObserver;
  std::vector<engine::Ref<UpgradeButtonView>> _subscribedButtons;
  std::vector<engine::Ref<Mediator>> _subscribedMediators;
};

}  // namespace Tramwick::UI
