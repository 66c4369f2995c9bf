/*
 * Keeps the profit calculator in step with the restaurant's units. ExtendedStart resolves the
 * formula's unit ids to models and adds one shared observer to those with levels; a level change
 * then runs Apply, which evaluates the formula and writes the calculator's two figures. Advice
 * reads the same models to compare present and next levels and changes nothing.
 */
#include "Snackora.Economy/Api/RestaurantIncome.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

namespace Snackora::Economy {

void RestaurantIncome::ExtendedStart() {
  if (!_profitCalculator) {
    engine::Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no profit calculator on " + gameObject()->name() +
                              "; the income does not follow the restaurant.");
    return;
  }
  if (!_config) {
    engine::Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no income formula on " + gameObject()->name() +
                              "; the profit calculator keeps its own figures.");
    return;
  }
  // Kept as a member because OnDestroy must pass the same observer to Remove.
  _levelObserver = ::ZarvoApp::Utils::MakeObserver<Level_t&, int32_t>([this](Level_t&, int32_t) { Apply(); });
  for (const std::string& id : UnitsOf(*_config)) {
    auto unit = Units ? Units->FindUnitModel(id) : nullptr;  // an unknown id is logged by the register
    // A unit that is not found stays out of the list, so AbilityOf gives 0 for it and the rest of
    // the formula still counts.
    if (!unit) continue;
    _units.emplace_back(id, unit);
    if (auto* level = dynamic_cast<Level_t*>(unit.get())) {
      level->OnLevelChange().Add(_levelObserver);
      // A raw pointer into the model, kept alive by the shared pointer in _units: the two lists
      // have to be cleared together.
      _levels.push_back(level);
    }
  }
  // Sets the figures for the starting levels without waiting for a first level change.
  Apply();
}

double RestaurantIncome::AbilityOf(const std::string& id) const {
  for (const auto& [unitId, unit] : _units)
    if (unitId == id) return unit->Ability();
  return 0.0;
}

IncomeAdvice RestaurantIncome::Advice() const {
  if (!_config) return {};
  auto next = [this](const std::string& id) {
    for (const auto& [unitId, unit] : _units) {
      if (unitId != id) continue;
      const auto* level = dynamic_cast<const Level_t*>(unit.get());
      // A unit without levels, or at its highest, answers with its present ability, so its gain
      // comes out as 0.
      if (!level || level->Level() >= level->MaxLevel()) return unit->Ability();
      return unit->GetAbility(level->Level() + 1);
    }
    return 0.0;
  };
  // Ranked by what the coins then do: the calculator pays whole tens every interval.
  auto paid = [this](double coinsAMinute) {
    const float interval = _profitCalculator ? _profitCalculator->_interval : 0.0f;
    if (!(interval > 0.0f)) return coinsAMinute;
    // PayoutFor gives the coins of one interval, scaled here to a minute: 20 coins every 30 s
    // count as 40.
    return static_cast<double>(Economics::ProfitCalculator::PayoutFor(coinsAMinute, interval)) * 60.0 / interval;
  };
  return AdviseIncome(*_config, [this](const std::string& id) { return AbilityOf(id); }, next, paid);
}

void RestaurantIncome::Apply() {
  if (!_profitCalculator || !_config) return;
  // Evaluated afresh rather than adjusted for the changed unit, since one level can change which
  // limit is the least.
  _figures = EvaluateIncome(*_config, [this](const std::string& id) { return AbilityOf(id); });
  _profitCalculator->_passengerCount = _figures.customers;
  _profitCalculator->_ticketPrice = _figures.ticketPrice;
  _applied = true;
  std::string limits;
  for (size_t i = 0; i < _figures.limits.size(); ++i)
    limits += (i ? ", " : "") + _config->passengers.limits[i].name + " " + engine::Str::ToString(_figures.limits[i]);
  engine::Debug::Log(engine::Str::Format(std::string(kShortName) + ".Apply: {0} customers a minute ({1}) at {2} each: {3} every {4} s.",
                                         _figures.customers, limits, _figures.ticketPrice, _profitCalculator->Payout(),
                                         _profitCalculator->_interval));
}

void RestaurantIncome::OnDestroy() {
  // Detached while _units still holds the models. The observer's callback captures this component,
  // so it must not stay registered after the component is gone.
  for (Level_t* level : _levels) level->OnLevelChange().Remove(_levelObserver);
  _levels.clear();
  _units.clear();
  ExtendedView::OnDestroy();
}

}  // namespace Snackora::Economy
