#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModelFactory.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::Balance::Impl::Default::UnitModel {

std::shared_ptr<UnitModel> UnitModelFactory::Get(const Config::UnitConfig& config, DataSaving::Api::ISaveService* saveService,
                                                 std::shared_ptr<const Product::UpgradeCurrencyFactory> currencies) {
  auto fresh = std::make_shared<UnitModel>(config.id);
  std::shared_ptr<UnitModel> model = fresh;
  if (saveService) {
    std::shared_ptr<UnitModel> loaded = fresh;
    if (saveService->Load(fresh->GetPath(), loaded, fresh->IsExplicitSavingEnabled())) {
      if (!loaded) {
        engine::Debug::LogWarning(std::string(kShortName) + ".Get: saved unit \"" + config.id +
                                  "\" holds no data, starting it anew.");
      } else if (loaded->Level() < 0) {
        // "_level" is required: without it the file's other members are not trusted either.
        engine::Debug::LogWarning(std::string(kShortName) + ".Get: saved unit \"" + config.id +
                                  "\" has no valid \"_level\", starting it anew.");
      } else if (loaded->Level() > config.maxLevel) {
        // A level past the top would earn (and price) what no level of the unit is meant to.
        engine::Debug::LogWarning(fresh->GetPath() + ": field '_level': " + std::to_string(loaded->Level()) +
                                  " is outside [0, " + std::to_string(config.maxLevel) +
                                  "] (0 to maxLevel); the unit starts anew at its initial level " +
                                  std::to_string(config.initialLevel));
      } else {
        // A file without "Id" is still this unit's (the path names it); only a different id is odd.
        if (!loaded->Id().empty() && loaded->Id() != config.id)
          engine::Debug::LogWarning(std::string(kShortName) + ".Get: saved unit \"" + config.id + "\" names id \"" +
                                    loaded->Id() + "\", keeping \"" + config.id + "\".");
        loaded->SetId(config.id);
        model = loaded;
      }
    }
  }
  model->ApplyConfig(config, std::move(currencies));
  return model;
}

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel
