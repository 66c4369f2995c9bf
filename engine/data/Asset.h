// Asset: base of configuration assets and pictures loaded from resources/ (a JSON asset names
// its concrete type in "$type"). Shared through std::shared_ptr; cached by the Resources layer
// until the runtime ends. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {

class Asset : public Object {
 public:
  /// Resource path without extension, empty for assets made at run time.
  const std::string& resourcePath() const { return _resourcePath; }
  const std::string& name() const { return _name; }
  void set_name(std::string n) { _name = std::move(n); }
  /// Called once after the loader has filled the fields.
  virtual void OnAfterLoad() {}
  ENGINE_CLASS_NAME("Engine.Asset")

 private:
  friend class Resources;
  friend struct AssetLoading;
  std::string _resourcePath;
  std::string _name;
};

}  // namespace engine
