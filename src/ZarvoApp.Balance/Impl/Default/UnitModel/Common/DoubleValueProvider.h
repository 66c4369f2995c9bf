// DoubleValueProvider: a series of plain numbers (a unit's ability). Index 0 has the value 0
// (or its raw value), index n >= 1 the raw value or the formula at n - 1, so the ability is 0 at
// level 0 and the start value at level 1. Indexes outside the range have the value 0.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/AValueCollection.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/ValueCalcMethod.h"

#include <vector>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common {

class DoubleValueProvider final : public AValueCollection<double> {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Common.DoubleValueProvider")
  DoubleValueProvider(double startValue, double valueStep, ValueCalcMethod method,
                      const std::vector<double>& rawValues = {});
  DoubleValueProvider(int32_t indexOffset, int32_t startIndex, int32_t endIndex, double startValue, double valueStep,
                      ValueCalcMethod method, const std::vector<double>& rawValues = {});

  void Update(int32_t level) override;
  double Calculate(int32_t level) override;

 private:
  double _startValue;
  double _valueStep;
  ValueCalcMethod _calcMethod;
  std::map<int64_t, double> _rawValuesByIndex;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common
