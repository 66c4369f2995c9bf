#include "Tramwick.Upgrades/Api/PriceCalculator.h"

#include <cmath>

namespace Tramwick::Upgrades {

double UpgradePriceCalculator::GetPrice(int32_t levelIndex) const {
  if (levelIndex == 0) return startPrice;
  const float price = std::pow(stepCost, static_cast<float>(levelIndex)) * static_cast<float>(startPrice);
  return static_cast<double>(std::nearbyint(price));  // the default rounding mode: halves to even
}

}  // namespace Tramwick::Upgrades
