// UpgradeCurrencyValues: one currency's share of a price as a series over the level. Index i
// (the level minus the offset, at least 0) has the raw figure i when there is one, else the
// formula at n = i in the series' own currency; indexes outside [start, end] have none.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Common/AValueCollection.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Config/UnitConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product {

using UpgradeCurrencyPtr = std::shared_ptr<UpgradeSystem::Api::Product::IUpgradeCurrency>;
/// Makes a figure of a currency key, or none for an unknown key.
using CurrencyCreator = std::function<UpgradeCurrencyPtr(const std::string& key, double amount)>;

class UpgradeCurrencyValues final : public Common::AValueCollection<UpgradeCurrencyPtr> {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.Product.UpgradeCurrencyValues")
  UpgradeCurrencyValues(int32_t indexOffset, int32_t startLevel, int32_t endLevel, std::string currencyType,
                        double startValue, double valueStep, Common::ValueCalcMethod method,
                        CurrencyCreator currencyCreator, const std::vector<Config::UnitCostRawConfig>& rawValues);

  void Update(int32_t level) override;
  UpgradeCurrencyPtr Calculate(int32_t level) override;

 private:
  std::string _currencyType;
  double _startValue;
  double _valueStep;
  Common::ValueCalcMethod _calcMethod;
  CurrencyCreator _currencyCreator;
  std::map<int64_t, Config::UnitCostRawConfig> _rawValuesByIndex;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Product
