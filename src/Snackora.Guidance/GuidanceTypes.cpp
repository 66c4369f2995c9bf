/*
 * Registers three components with the type registry, pairing field names with member pointers. The
 * strings are separate from the members, so renaming a member leaves its registered name
 * unchanged.
 */
#include "Snackora.Guidance/GuidanceTypes.h"

#include "Snackora.Guidance/Impl/AffordableMarks.h"
#include "Snackora.Guidance/Impl/FirstPurchaseHint.h"
#include "Snackora.Guidance/Impl/PurchaseFlourish.h"
#include "engine/data/TypeFields.h"

namespace Snackora::Guidance {

void RegisterGuidanceTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<AffordableMarks>()
      .Field("_window", &AffordableMarks::_window)
      .Field("_buttons", &AffordableMarks::_buttons)
      .Field("_markSprite", &AffordableMarks::_markSprite)
      .Field("_areaMarkSize", &AffordableMarks::_areaMarkSize)
      .Field("_areaMarkHeight", &AffordableMarks::_areaMarkHeight)
      .Field("_buttonMarkSize", &AffordableMarks::_buttonMarkSize);
  // _marks points to another component registered here; the hint reads its window objects to match
  // buttons with objects.
  TypeRegistry::Component<FirstPurchaseHint>()
      .Field("_hand", &FirstPurchaseHint::_hand)
      .Field("_window", &FirstPurchaseHint::_window)
      .Field("_purchaseButton", &FirstPurchaseHint::_purchaseButton)
      .Field("_buttons", &FirstPurchaseHint::_buttons)
      .Field("_marks", &FirstPurchaseHint::_marks);
  // Only the tunable values are listed; the emitter and the subscription are made at start.
  TypeRegistry::Component<PurchaseFlourish>()
      .Field("_coins", &PurchaseFlourish::_coins)
      .Field("_height", &PurchaseFlourish::_height);
}

}  // namespace Snackora::Guidance
