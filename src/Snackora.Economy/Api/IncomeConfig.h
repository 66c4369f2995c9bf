// IncomeConfig: how the restaurant's units make its income, a configuration asset
// (resources/Economy/Income.json). Customers a minute are the least of the limits (the tills, the
// seats, the kitchen: each its base plus the weighted abilities of its units) plus the extras (the
// drive-in, the playground, the party room); the ticket price is its base plus the weighted
// abilities of its units. A unit's ability is 0 while it is not bought (level 0). The away fields
// rule the earnings while the game is closed: at most awayCapSeconds are paid, and an absence
// shorter than awayMinimumSeconds earns nothing.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Snackora::Economy {

struct IncomeTerm {
  ENGINE_CLASS_NAME("Snackora.Economy.IncomeTerm")
  std::string unit;     ///< a unit id of the configuration collection
  double weight = 0.0;  ///< per unit of its ability
};

struct IncomeLimit {
  ENGINE_CLASS_NAME("Snackora.Economy.IncomeLimit")
  std::string name;  ///< for the log ("tills", "seats", "kitchen")
  double base = 0.0;
  std::vector<IncomeTerm> terms;
  /// What the player reads while this limit holds the customers back, {0} the customers a
  /// minute it allows ("Tills limit your customers: {0} a minute"); empty: the name's.
  std::string advice;
};

struct PassengerFormula {
  ENGINE_CLASS_NAME("Snackora.Economy.PassengerFormula")
  double base = 0.0;
  std::vector<IncomeLimit> limits;  ///< the least of them counts
  std::vector<IncomeTerm> extras;   ///< added on top
};

struct TicketFormula {
  ENGINE_CLASS_NAME("Snackora.Economy.TicketFormula")
  double base = 0.0;
  std::vector<IncomeTerm> terms;
};

class IncomeConfig : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("Snackora.Economy.IncomeConfig")
  PassengerFormula passengers;
  TicketFormula ticket;
  double awayCapSeconds = 7200.0;   ///< [Units: s]
  double awayMinimumSeconds = 60.0;  ///< [Units: s]
};

/// What the formula gives for a set of abilities.
struct IncomeFigures {
  int32_t customers = 0;      ///< a minute, rounded to a whole number
  double ticketPrice = 0.0;   ///< never below 0
  std::vector<double> limits;  ///< each limit's value, in the order of the configuration
};

/// The formula over `ability` (a unit id's current ability; 0 for an unknown unit).
IncomeFigures EvaluateIncome(const IncomeConfig& config, const std::function<double(const std::string&)>& ability);

/// Every unit id the formula names, once each, in order of first mention.
std::vector<std::string> UnitsOf(const IncomeConfig& config);

/// What holds the income back, and which purchase raises it most.
struct IncomeAdvice {
  int32_t limit = -1;       ///< index of the limit that counts (the least), -1 without limits
  /// "Tills limit your customers: 10 a minute"; empty when no next level of any of that limit's
  /// units can raise it (each at its highest), since naming it would send the player nowhere.
  std::string limitText;
  std::string bestUnit;     ///< the unit whose next level raises the income a minute most; empty: none does
  double bestGain = 0.0;    ///< that raise, in coins a minute
  /// What the next level of each unit the formula names adds to the coins paid a minute (0 at its
  /// highest, and 0 when the payout's rounding swallows the raise).
  std::vector<std::pair<std::string, double>> gains;
  double GainOf(const std::string& unit) const {
    for (const auto& [id, gain] : gains)
      if (id == unit) return gain;
    return 0.0;
  }
};

/// `nextAbility`: a unit's ability at its next level, or its current one when it has none.
/// `paidAMinute`: what the payout actually pays a minute for an income of so many coins a minute
/// (the profit calculator rounds each payout); without it the income is paid as it is.
IncomeAdvice AdviseIncome(const IncomeConfig& config, const std::function<double(const std::string&)>& ability,
                          const std::function<double(const std::string&)>& nextAbility,
                          const std::function<double(double)>& paidAMinute = nullptr);

}  // namespace Snackora::Economy
