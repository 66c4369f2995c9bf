/*
 * Pays the fixed price by passing it to the currency's Spend, whose answer becomes the result of
 * the purchase.
 */
#include "Tramwick.Economics/CurrencyPurchaser.h"

#include "engine/core/Debug.h"

namespace Tramwick::Economics {

bool CurrencyPurchaser::Purchase() {
  if (!_currency) {
    engine::Debug::LogError(engine::LogPrefix(CurrencyPurchaser::kShortName, "Purchase") + "currency cannot be null!");
    return false;
  }
  return _currency->Spend(_price);
}

}  // namespace Tramwick::Economics
