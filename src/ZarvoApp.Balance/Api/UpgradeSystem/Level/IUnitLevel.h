// IUnitLevel: a unit's level and the direct level steps.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"

#include <cstdint>
#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Level {

class IUnitLevel {
 public:
  virtual ~IUnitLevel() = default;
  virtual const std::string& Id() const = 0;
  /// Observers receive the unit and its new level; raised last of a level change's notifications.
  virtual ::ZarvoApp::Utils::ObserverList<IUnitLevel&, int32_t>& OnLevelChange() = 0;
  virtual int32_t Level() const = 0;
  virtual int32_t MaxLevel() const = 0;
  virtual bool IsMaxLevel() const = 0;
  virtual bool TryUpgrade() = 0;
  virtual bool TryDowngrade() = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Level
