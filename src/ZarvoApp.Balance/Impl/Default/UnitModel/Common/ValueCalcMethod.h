// ValueCalcMethod: how a value series grows from its start value s by its step t over the
// series index n: none s, plus s + t*n, minus s - t*n, mul s * t^n, pow s^(t^n). Real-valued,
// never rounded.
#pragma once

#include <cstdint>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common {

enum class ValueCalcMethod : int32_t { none = 0, plus = 1, minus = 2, mul = 3, pow = 4 };

/// The formula value f(n). `supported` turns false for a number outside the enumeration, which
/// is then computed as plus (the caller logs the warning).
double CalculateSeriesValue(ValueCalcMethod method, double startValue, double step, int64_t n, bool& supported);

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common
