/*
 * Keeps a non-negative balance in memory and tells observers about changes. Add and Spend validate
 * first, then change the amount, then notify, so an observer reading Amount sees the new value.
 */
#include "Tramwick.Economics/Currency.h"

#include "engine/core/Debug.h"

#include <cmath>
#include <string>

namespace Tramwick::Economics {

Currency::Currency(double amount) {
  // The starting amount obeys the same limits as every later change.
  if (IsValidParameter(amount, "Currency")) _amount = amount;
}

bool Currency::IsValidParameter(double amount, const char* operation) {
  // NaN needs its own test: it compares false with everything, so it would pass both the negative
  // and the balance checks.
  if (std::isnan(amount) || std::isinf(amount)) {
    engine::Debug::LogError(std::string(kShortName) + "." + operation + ": Parameter value is not a finite number");
    return false;
  }
  if (amount < 0.0) {
    engine::Debug::LogError(std::string(kShortName) + "." + operation + ": Negative parameter value");
    return false;
  }
  return true;
}

bool Currency::Add(double amount) {
  if (!IsValidParameter(amount, "Add")) return false;
  _amount += amount;
  _onAdded.Notify(amount);
  return true;
}

bool Currency::Spend(double amount) {
  if (!IsValidParameter(amount, "Spend")) return false;
  // Spending exactly the balance is allowed, which Reset relies on: 10 from 10 leaves 0.
  if (amount > _amount) {
    _onFailedToSpend.Notify();
    return false;
  }
  _amount -= amount;
  _onSpent.Notify(amount);
  return true;
}

}  // namespace Tramwick::Economics
