// IUnitModel: the ability value of a unit (a number that grows with its level).
#pragma once

#include <cstdint>
#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api {

class IUnitModel {
 public:
  virtual ~IUnitModel() = default;
  virtual const std::string& Id() const = 0;
  /// The value at the current level.
  virtual double Ability() const = 0;
  /// The value at any level; the current value stays as it is.
  virtual double GetAbility(int32_t level) = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api
