// AffordableMarks: the "you can afford this" marks. A pulsing green mark floats over every upgrade
// area with at least one object whose next level the player can buy now, while the upgrade window
// is closed; while it is open, the same mark pulses on the corner of each object button whose
// object can be bought. The marks are made at start (one world-space picture per area, one image
// per button) and checked four times a second. The window's buttons map to the objects of the area
// that opened it (OpenUpgradeWindowSignal), in order. A view on the upgrade window's pop-up
// manager object; main thread only.
// An area mark stays whole on the screen and clear of the HUD (`_hud`: the counters and the sound
// button of the game canvas): where its place over the area would put it beyond an edge or under
// the HUD, it is drawn at the nearest clear spot instead (below the HUD, inside the edges), so an
// area off to the side still shows its mark at the edge.
#pragma once

#include "Tramwick.Upgrades/Api/UpgradeSignals.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Upgrades {
class UnitUpgradeArea;
class UpgradableMediator;
}  // namespace Upgrades

namespace Snackora::Guidance {

class AffordableMarks : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Snackora.Guidance.AffordableMarks")
  static constexpr float CHECK_INTERVAL = 0.25f;  ///< [Units: s] between affordability checks
  static constexpr float PULSE_RATE = 1.4f;       ///< [Units: Hz]
  static constexpr float PULSE_SCALE = 0.15f;     ///< the marks grow and shrink by this share

  engine::Ref<engine::GameObject> _window;                ///< editable: the upgrade window
  std::vector<engine::Ref<engine::GameObject>> _buttons;  ///< editable: its object buttons, in order
  std::string _markSprite = "Sprites/UI/Hud/affordable";  ///< editable
  float _areaMarkSize = 2.2f;                             ///< editable [Units: m]
  float _areaMarkHeight = 1.2f;                           ///< editable [Units: m] over the area's place
  float _buttonMarkSize = 54.0f;                          ///< editable [Units: canvas units]
  /// editable: the HUD the area marks keep clear of (paths under the game canvas)
  std::vector<std::string> _hud = {"CurrencyBar/SoftCurrencyCounter", "CurrencyBar/HardCurrencyCounter", "SoundBtn"};
  std::string _hudCanvas = "GameCanvas";                  ///< editable
  float _screenMargin = 6.0f;                             ///< editable [Units: px] between a mark and an edge or the HUD

  engine::inject::Inject<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance> Balance{this};
  engine::inject::Inject<Tramwick::UI::OpenUpgradeWindowSignal> OpenWindowSignal{this, engine::inject::Optional};

  void ExtendedStart() override;
  void Update() override;
  void OnDestroy() override;

  /// Shown marks (for tests and the hint): over areas, and on the window's buttons.
  int32_t ShownAreaMarks() const;
  int32_t ShownButtonMarks() const;
  /// The objects of the area the open window shows, in button order (empty while closed).
  const std::vector<engine::Ref<::Upgrades::UpgradableMediator>>& WindowObjects() const { return _windowObjects; }

 private:
  struct AreaMark {
    engine::Ref<::Upgrades::UnitUpgradeArea> area;
    engine::Ref<engine::GameObject> mark;
  };
  void Check();
  /// Places the shown area marks: over their areas, moved clear of the edges and the HUD.
  void PlaceAreaMarks(float pulse);
  bool WindowOpen() const { return _window && _window->activeInHierarchy(); }

  std::vector<AreaMark> _areaMarks;
  std::vector<engine::Ref<engine::GameObject>> _hudObjects;
  std::vector<engine::Ref<engine::GameObject>> _buttonMarks;
  std::vector<engine::Ref<::Upgrades::UpgradableMediator>> _windowObjects;
  bool _started = false;
  bool _windowWasOpen = false;
  float _untilCheck = 0.0f;
  int32_t _listener = -1;
};

}  // namespace Snackora::Guidance
