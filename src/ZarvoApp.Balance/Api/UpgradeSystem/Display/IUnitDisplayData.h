// IUnitDisplayData: the texts and picture of a unit as views show them.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"

#include <string>

namespace ZarvoApp::Balance::UpgradeSystem::Api::Display {

class IUnitDisplayData {
 public:
  virtual ~IUnitDisplayData() = default;
  virtual const std::string& Id() const = 0;
  using TextObservers = ::ZarvoApp::Utils::ObserverList<IUnitDisplayData&, const std::string&>;
  virtual TextObservers& OnNameChange() = 0;
  virtual TextObservers& OnDescriptionChange() = 0;
  virtual TextObservers& OnImageSourceChange() = 0;
  virtual const std::string& Name() const = 0;
  /// The description format with {0} = level and {1} = ability filled in.
  virtual std::string Description() const = 0;
  /// Resource path of the unit's picture.
  virtual const std::string& ImageSource() const = 0;
};

}  // namespace ZarvoApp::Balance::UpgradeSystem::Api::Display
