// CurrencyPurchaser: buys at a fixed price from one game currency. Both are given at
// construction; a purchaser without a currency refuses every purchase with an error line.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "Tramwick.Economics/ICurrency.h"
#include "Tramwick.Economics/IPurchaser.h"

#include <memory>

namespace Tramwick::Economics {

class CurrencyPurchaser final : public IPurchaser {
 public:
  ENGINE_CLASS_NAME("Tramwick.Economics.CurrencyPurchaser")
  CurrencyPurchaser(std::shared_ptr<ICurrency> currency, double price)
      : _currency(std::move(currency)), _price(price) {}

  /// Spends the price; whether the currency accepted it.
  bool Purchase() override;

 private:
  std::shared_ptr<ICurrency> _currency;
  double _price;
};

}  // namespace Tramwick::Economics
