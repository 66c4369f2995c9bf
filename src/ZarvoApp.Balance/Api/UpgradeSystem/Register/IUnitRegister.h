// IUnitRegister: units by id. A lookup of an unknown id gives none (and an error line).
#pragma once

#include <memory>
#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Register {

template <class TUnit>
class IUnitRegister {
 public:
  virtual ~IUnitRegister() = default;
  virtual void RegisterUnit(std::shared_ptr<TUnit> unit) = 0;
  virtual std::shared_ptr<TUnit> GetUnitById(const std::string& id) = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Register
