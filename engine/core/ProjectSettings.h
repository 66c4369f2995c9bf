// Project settings from "resources/ProjectSettings.json": the scene list (the first is the start
// scene), the tags and the 32 layers ("UI" among them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
 public:
  /// Reads the file under the resources folder; missing or malformed gives the defaults and an error line.
  static void Load();
  /// Back to the built-in tags and layers and an empty scene list (a Runtime made without the
  /// project's settings starts from these, whatever an earlier Runtime loaded).
  static void Reset();
  static const std::vector<std::string>& scenes();
  static const std::vector<std::string>& tags();
  static bool HasTag(std::string_view tag);
  static int32_t NameToLayer(std::string_view name);
  static std::string LayerToName(int32_t layer);
};

class LayerMask {
 public:
  static int32_t NameToLayer(std::string_view name) { return ProjectSettings::NameToLayer(name); }
  static std::string LayerToName(int32_t layer) { return ProjectSettings::LayerToName(layer); }
  static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
