// FirstPurchaseHint: on a new restaurant, a pointing hand shows the player what to tap until the
// first purchase: the first object (in area order) whose next level they can afford, while the
// upgrade window is closed; in the window, the purchase button when the chosen object is that
// affordable, else the object button of one that is. Once anything is bought the preference
// "guidance_first_purchase_done" is set to 1 and the hand never shows again (in this data folder).
// The hand is an image on the window's overlay canvas, bobbing towards its target. A view on the
// upgrade window's pop-up manager object, next to AffordableMarks; main thread only.
#pragma once

#include "Snackora.Guidance/Api/PurchaseWatch.h"
#include "Tramwick.Upgrades/Api/UnitUpgradeArea.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <string>
#include <vector>

namespace Snackora::Guidance {

class AffordableMarks;

class FirstPurchaseHint : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Snackora.Guidance.FirstPurchaseHint")
  static constexpr const char* DONE_KEY = "guidance_first_purchase_done";
  static constexpr float BOB_RATE = 1.6f;   ///< [Units: Hz]
  static constexpr float BOB_HEIGHT = 18.0f;  ///< [Units: px]

  engine::Ref<engine::GameObject> _hand;              ///< editable: the hand picture (its tip at the top)
  engine::Ref<engine::GameObject> _window;             ///< editable: the upgrade window
  engine::Ref<engine::GameObject> _purchaseButton;  ///< editable
  std::vector<engine::Ref<engine::GameObject>> _buttons;  ///< editable: the object buttons, in order
  engine::Ref<AffordableMarks> _marks;                 ///< editable: what the window shows

  engine::inject::Inject<ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance> Balance{this};

  void ExtendedStart() override;
  void Update() override;
  void OnDestroy() override;

  /// Where the hand points now (screen pixels), none while it is hidden.
  std::optional<engine::Vector2> Target() const { return _target; }
  static bool Done();

 private:
  std::optional<engine::Vector2> FindTarget() const;
  void Finish();

  PurchaseWatch _watch;
  /// Every area of the scene (inactive ones too), gathered once at the start: the areas come
  /// with the restaurant's template and stay, and a search of the whole scene ten times a
  /// second cost more than the rest of a headless frame.
  std::vector<engine::Ref<::Upgrades::UnitUpgradeArea>> _areas;
  std::optional<engine::Vector2> _target;
  bool _active = false;
  float _untilRefresh = 0.0f;
};

}  // namespace Snackora::Guidance
