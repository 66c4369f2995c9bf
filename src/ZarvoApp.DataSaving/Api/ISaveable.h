// ISaveable: an object that names its own save file (a relative path without extension, forward
// slashes) and whether the file carries type names ("$type" members).
#pragma once

#include <string>

namespace ZarvoApp::DataSaving::Api {

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual std::string GetPath() const = 0;
  virtual bool IsExplicitSavingEnabled() const = 0;
};

}  // namespace ZarvoApp::DataSaving::Api
