/*
 * Evaluates a series formula directly at n, without stepping through the earlier terms.
 */
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/ValueCalcMethod.h"

#include <cmath>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common {

double CalculateSeriesValue(ValueCalcMethod method, double s, double t, int64_t n, bool& supported) {
  supported = true;
  const double dn = static_cast<double>(n);
  switch (method) {
    case ValueCalcMethod::none: return s;
    case ValueCalcMethod::plus: return s + t * dn;
    case ValueCalcMethod::minus: return s - t * dn;
    case ValueCalcMethod::mul: return s * std::pow(t, dn);
    // The step is raised to n first: s = 2, t = 3, n = 2 gives 2^9 = 512, where mul gives 2 * 9 =
    // 18.
    case ValueCalcMethod::pow: return std::pow(s, std::pow(t, dn));
  }
  supported = false;
  return s + t * dn;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common
