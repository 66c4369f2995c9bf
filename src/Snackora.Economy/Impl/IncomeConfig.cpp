/*
 * Computes customers a minute and the ticket price from a configuration and a lookup of unit
 * abilities, and lists the units that the lookup must cover. It keeps no state, so the same
 * abilities give the same figures.
 */
#include "Snackora.Economy/Api/IncomeConfig.h"

#include <algorithm>
#include <cmath>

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
    // The first limit seeds the minimum, since a start at 0 would beat every positive limit.
    // Without limits it stays 0.
    least = i == 0 ? value : std::min(least, value);
  }
  // With limits 12, 8 and 15, a base of 2 and extras of 1.5 this is 11.5, which becomes 12.
  const double customers = config.passengers.base + least + Sum(config.passengers.extras, ability);
  // Whole customers, halves up; a formula that goes below 0 (negative weights) pays nothing.
  out.customers = customers > 0.0 && std::isfinite(customers) ? static_cast<int32_t>(std::floor(customers + 0.5)) : 0;
  const double ticket = config.ticket.base + Sum(config.ticket.terms, ability);
  out.ticketPrice = ticket > 0.0 && std::isfinite(ticket) ? ticket : 0.0;
  return out;
}

// A unit named in several terms comes out once, so RestaurantIncome observes it once.
std::vector<std::string> UnitsOf(const IncomeConfig& config) {
  std::vector<std::string> ids;
  auto add = [&](const std::vector<IncomeTerm>& terms) {
    for (const IncomeTerm& t : terms)
      if (std::find(ids.begin(), ids.end(), t.unit) == ids.end()) ids.push_back(t.unit);
  };
  for (const IncomeLimit& l : config.passengers.limits) add(l.terms);
  add(config.passengers.extras);
  add(config.ticket.terms);
  return ids;
}

}  // namespace Snackora::Economy
