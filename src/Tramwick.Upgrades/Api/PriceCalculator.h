// PriceCalculator: the price of a level of the older self-contained upgradable objects.
// UpgradePriceCalculator: startPrice at level index 0, else startPrice × stepCost^index (both as
// 32-bit floats), rounded to the nearest whole number with halves to even: 100, 150, 225, 338 for
// startPrice 100 and stepCost 1.5. Configuration assets.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"

#include <cstdint>
#include <string_view>

namespace Tramwick::Upgrades {

class PriceCalculator : public engine::Asset {
 public:
  double startPrice = 0.0;
  float stepCost = 1.0f;
  virtual double GetPrice(int32_t levelIndex) const = 0;
};

class UpgradePriceCalculator : public PriceCalculator {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.UpgradePriceCalculator")
  double GetPrice(int32_t levelIndex) const override;
};

}  // namespace Tramwick::Upgrades
