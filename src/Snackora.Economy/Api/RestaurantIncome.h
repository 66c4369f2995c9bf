// RestaurantIncome: the restaurant's income follows its units. At start and after every level
// change of a unit its formula names (IncomeConfig), it sets the profit calculator's customers a
// minute and ticket price from the units' abilities; the calculator keeps paying by its own rule
// (its interval, whole tens). Without a formula the calculator keeps its scene values. A scene
// component under GameRoot, beside the profit calculator. Main thread only.
#pragma once

#include "Economics/ProfitCalculator.h"
#include "Snackora.Economy/Api/IncomeConfig.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Level/IUnitLevel.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Register/IUnitModelLookup.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Snackora::Economy {

class RestaurantIncome : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Snackora.Economy.RestaurantIncome")
  using Lookup_t = ZarvoApp::Balance::UpgradeSystem::Api::Register::IUnitModelLookup;
  using Level_t = ZarvoApp::Balance::UpgradeSystem::Api::Level::IUnitLevel;

  engine::Ref<Economics::ProfitCalculator> _profitCalculator;  ///< editable
  std::shared_ptr<IncomeConfig> _config;                      ///< editable (an IncomeConfig asset)

  engine::inject::Inject<Lookup_t> Units{this};

  void ExtendedStart() override;
  void OnDestroy() override;

  /// Sets the calculator's figures from the units' abilities now (also called by every level change).
  void Apply();
  /// The figures of the last Apply.
  const IncomeFigures& figures() const { return _figures; }
  bool applied() const { return _applied; }
  /// The current ability of a unit the formula names (0 for one it does not, or not bought).
  double AbilityOf(const std::string& id) const;
  /// What holds the income back now, and the unit whose next level raises it most.
  IncomeAdvice Advice() const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<ZarvoApp::Balance::UpgradeSystem::Api::IUnitModel>>> _units;
  std::vector<Level_t*> _levels;
  ::ZarvoApp::Utils::Observer<Level_t&, int32_t> _levelObserver;
  IncomeFigures _figures;
  bool _applied = false;
};

}  // namespace Snackora::Economy
