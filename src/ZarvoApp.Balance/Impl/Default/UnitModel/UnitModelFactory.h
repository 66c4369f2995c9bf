// UnitModelFactory: makes a ready unit model from its configuration and its saved file (if any).
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"

#include <memory>

namespace ZarvoApp::Balance::Impl::Default::UnitModel {

class UnitModelFactory {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.UnitModel.UnitModelFactory")
  /// Loads "balance/upgrades/unit_model_" + id when the file is there and valid (a file without
  /// "_level" does not count), then applies the configuration with the context's currencies.
  /// Never none.
  static std::shared_ptr<UnitModel> Get(const Config::UnitConfig& config, DataSaving::Api::ISaveService* saveService,
                                        std::shared_ptr<const Product::UpgradeCurrencyFactory> currencies);
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel
