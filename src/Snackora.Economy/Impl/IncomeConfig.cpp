/*
 * Evaluates the income formula and works out which purchase would raise the income most.
 * AdviseIncome runs EvaluateIncome once for the present and once more for each unit, with that
 * unit alone moved to its next level, and compares the coins. No state is kept: abilities and
 * payout rounding come in as callbacks, which are called many times for one piece of advice and
 * need to give the same answers throughout.
 */
#include "Snackora.Economy/Api/IncomeConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Snackora::Economy {

namespace {

double Sum(const std::vector<IncomeTerm>& terms, const std::function<double(const std::string&)>& ability) {
  double sum = 0.0;
  for (const IncomeTerm& t : terms) sum += t.weight * ability(t.unit);
  return sum;
}

}  // namespace

IncomeFigures EvaluateIncome(const IncomeConfig& config, const std::function<double(const std::string&)>& ability) {
  IncomeFigures out;
  double least = 0.0;
  for (size_t i = 0; i < config.passengers.limits.size(); ++i) {
    const IncomeLimit& limit = config.passengers.limits[i];
    const double value = limit.base + Sum(limit.terms, ability);
    out.limits.push_back(value);
    // The first limit seeds the minimum, so the initial 0 counts only when there are no limits at
    // all.
    least = i == 0 ? value : std::min(least, value);
  }
  // With base 0, limits of 12, 10.5 and 15 and extras of 2, this is 12.5, which becomes 13
  // customers.
  const double customers = config.passengers.base + least + Sum(config.passengers.extras, ability);
  // Whole customers, halves up; a formula that goes below 0 (negative weights) pays nothing.
  out.customers = customers > 0.0 && std::isfinite(customers) ? static_cast<int32_t>(std::floor(customers + 0.5)) : 0;
  const double ticket = config.ticket.base + Sum(config.ticket.terms, ability);
  // Unlike the customers, the price keeps its fraction.
  out.ticketPrice = ticket > 0.0 && std::isfinite(ticket) ? ticket : 0.0;
  return out;
}

IncomeAdvice AdviseIncome(const IncomeConfig& config, const std::function<double(const std::string&)>& ability,
                          const std::function<double(const std::string&)>& nextAbility,
                          const std::function<double(double)>& paidAMinute) {
  IncomeAdvice out;
  const IncomeFigures now = EvaluateIncome(config, ability);
  // The strict comparison keeps the first of several equal limits.
  for (size_t i = 0; i < now.limits.size(); ++i)
    if (out.limit < 0 || now.limits[i] < now.limits[static_cast<size_t>(out.limit)]) out.limit = static_cast<int32_t>(i);
  auto canRise = [&](const IncomeLimit& l) {
    // A term of weight 0 is passed over, since its unit cannot move the limit whatever its ability
    // does.
    for (const IncomeTerm& t : l.terms)
      if (t.weight != 0.0 && nextAbility(t.unit) != ability(t.unit)) return true;
    return false;
  };
  if (out.limit >= 0 && canRise(config.passengers.limits[static_cast<size_t>(out.limit)])) {
    const IncomeLimit& l = config.passengers.limits[static_cast<size_t>(out.limit)];
    std::string text = l.advice;
    if (text.empty()) {
      text = l.name + " limit your customers: {0} a minute";
      if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    // Rounded like the customers, but this is the limit alone, without the formula's base and
    // extras, so it can differ from the customers actually reached.
    const double allowed = std::max(0.0, std::floor(now.limits[static_cast<size_t>(out.limit)] + 0.5));
    char number[32];
    std::snprintf(number, sizeof number, "%.0f", allowed);
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
    out.limitText = text;
  }
  auto paid = [&](const IncomeFigures& f) {
    const double coins = f.customers * f.ticketPrice;
    return paidAMinute ? paidAMinute(coins) : coins;
  };
  const double earned = paid(now);
  for (const std::string& unit : UnitsOf(config)) {
    // The whole formula is run again because another limit may take over: with tills at 10 and
    // seats at 12, raising the tills to 15 brings 2 more customers, not 5.
    const IncomeFigures next = EvaluateIncome(config, [&](const std::string& id) { return id == unit ? nextAbility(id) : ability(id); });
    const double gain = paid(next) - earned;
    out.gains.emplace_back(unit, gain);
    // The small margin keeps floating-point noise from passing as a raise, and on a tie the unit
    // named first stays. A loss is listed in the gains but never becomes the best.
    if (gain > out.bestGain + 1e-9) {
      out.bestGain = gain;
      out.bestUnit = unit;
    }
  }
  return out;
}

std::vector<std::string> UnitsOf(const IncomeConfig& config) {
  std::vector<std::string> ids;
  auto add = [&](const std::vector<IncomeTerm>& terms) {
    for (const IncomeTerm& t : terms)
      if (std::find(ids.begin(), ids.end(), t.unit) == ids.end()) ids.push_back(t.unit);
  };
  // This order, limits, then extras, then ticket, also settles which unit wins a tie in
  // AdviseIncome.
  for (const IncomeLimit& l : config.passengers.limits) add(l.terms);
  add(config.passengers.extras);
  add(config.ticket.terms);
  return ids;
}

}  // namespace Snackora::Economy
