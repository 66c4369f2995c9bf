/*
 * Picks a level's number in a fixed order: the cached result, 0 outside the range, the raw value,
 * then the formula. Update makes the result the current value, while Calculate can be asked about
 * another level without changing it.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/DoubleValueProvider.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common {

// The short form has no offset and starts at index 0; the end of -1 leaves the series open
// upwards.
DoubleValueProvider::DoubleValueProvider(double startValue, double valueStep, ValueCalcMethod method,
                                         const std::vector<double>& rawValues)
    : DoubleValueProvider(0, 0, -1, startValue, valueStep, method, rawValues) {}

DoubleValueProvider::DoubleValueProvider(int32_t indexOffset, int32_t startIndex, int32_t endIndex, double startValue,
                                         double valueStep, ValueCalcMethod method, const std::vector<double>& rawValues)
    : AValueCollection(indexOffset, startIndex, endIndex),
      _startValue(startValue),
      _valueStep(valueStep),
      _calcMethod(method) {
  for (size_t i = 0; i < rawValues.size(); ++i) _rawValuesByIndex[static_cast<int64_t>(i)] = rawValues[i];
}

void DoubleValueProvider::Update(int32_t level) { _value = Calculate(level); }

double DoubleValueProvider::Calculate(int32_t level) {
  const int64_t index = IndexOf(level);
  if (auto it = _calculatedValues.find(index); it != _calculatedValues.end()) return it->second;
  double result = 0.0;
  auto raw = _rawValuesByIndex.find(index);
  // The range is tested before the raw value is used, so a raw value outside the range has no
  // effect.
  if (!InRange(index)) {
    result = 0.0;
  } else if (raw != _rawValuesByIndex.end()) {
    result = raw->second;
  } else if (index > 0) {
    bool supported = true;
    // Passing index - 1 makes the series begin at its start value. With offset 0, start 10, step 5
    // and plus, level 1 gives 10 and level 3 gives 10 + 5 * 2 = 20.
    result = CalculateSeriesValue(_calcMethod, _startValue, _valueStep, index - 1, supported);
    // The warning names Update also when another level's ability is asked for through Calculate.
    if (!supported)
      engine::Debug::LogWarning(engine::Str::Format("{0}.{1}: value calc method \"{2}\" is not supported, applying {3}...",
                                                    kShortName, "Update", static_cast<int32_t>(_calcMethod), "plus"));
  }
  // Zeros and fallback results are cached too, so an unsupported method is warned about once per
  // index.
  _calculatedValues[index] = result;
  return result;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common
