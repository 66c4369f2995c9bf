/*
 * Turns a level into one currency figure and remembers it by index. The constructor files the raw
 * figures under their position; Calculate looks in the cache, then among those figures, then falls
 * back on the formula. Update stores Calculate's result as the current value, so both share the
 * cache.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyValues.h"

#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

UpgradeCurrencyValues::UpgradeCurrencyValues(int32_t indexOffset, int32_t startLevel, int32_t endLevel,
                                             std::string currencyType, double startValue, double valueStep,
                                             Common::ValueCalcMethod method, CurrencyCreator currencyCreator,
                                             const std::vector<Config::UnitCostRawConfig>& rawValues)
    : AValueCollection(indexOffset, startLevel, endLevel),
      _currencyType(std::move(currencyType)),
      _startValue(startValue),
      _valueStep(valueStep),
      _calcMethod(method),
      _currencyCreator(std::move(currencyCreator)) {
  for (size_t i = 0; i < rawValues.size(); ++i) _rawValuesByIndex[static_cast<int64_t>(i)] = rawValues[i];
}

void UpgradeCurrencyValues::Update(int32_t level) { _value = Calculate(level); }

UpgradeCurrencyPtr UpgradeCurrencyValues::Calculate(int32_t level) {
  const int64_t index = IndexOf(level);
  // Later calls for an index return the very same object, so changing a returned figure would
  // change the price for all who hold it.
  if (auto it = _calculatedValues.find(index); it != _calculatedValues.end()) return it->second;
  UpgradeCurrencyPtr result;
  if (InRange(index)) {
    if (!_currencyCreator) {
      engine::Debug::LogError(std::string(kShortName) +
                              ".Calculate: no factory method found for currency, cannot calculate value...");
      // Returned without a cache entry, unlike the null of an out-of-range index or an unknown
      // key.
      return nullptr;
    }
    // Prices are whole coins: a figure is rounded once, here, so the price shown, the funds
    // check and the payment all use the same whole amount.
    using ::ZarvoApp::Balance::Currency::Api::WholeAmount;
    // A raw figure brings its own currency: with three raw entries, the last of type "hard", a
    // "soft" series costs "hard" at index 2 and "soft" by the formula at index 3.
    if (auto raw = _rawValuesByIndex.find(index); raw != _rawValuesByIndex.end()) {
      result = _currencyCreator(raw->second.type, WholeAmount(raw->second.amount));
    } else {
      bool supported = true;
      double amount = Common::CalculateSeriesValue(_calcMethod, _startValue, _valueStep, index, supported);
      if (!supported)
        engine::Debug::LogWarning(engine::Str::Format("{0}.{1}: value calc method \"{2}\" is not supported, applying {3}...",
                                                      kShortName, "Calculate", static_cast<int32_t>(_calcMethod), "plus"));
      result = _currencyCreator(_currencyType, WholeAmount(amount));
    }
  }
  _calculatedValues[index] = result;
  return result;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
