/*
 * Holds the scene list, tags and layer names in one static Settings object, which Load() and
 * Reset() replace as a whole and the lookups read. Load() starts from the built-in defaults and
 * lays the file's entries over them, skipping entries of the wrong type. Layer names resolve to
 * indices 0 to 31, which GetMask() turns into bits.
 */
#include "engine/core/ProjectSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
struct Settings {
  std::vector<std::string> scenes;
  std::vector<std::string> tags{"Untagged", "MainCamera", "Player", "EditorOnly", "Respawn", "Finish", "GameController"};
  // Layers not named here, such as 3, hold empty strings, which NameToLayer() treats as unused.
  std::vector<std::string> layers = [] {
    std::vector<std::string> l(32);
    l[0] = "Default";
    l[1] = "TransparentFX";
    l[2] = "Ignore Raycast";
    l[4] = "Water";
    l[5] = "UI";
    return l;
  }();
};
Settings& S() {
  static Settings s;
  return s;
}
}  // namespace

void ProjectSettings::Load() {
  Settings fresh;
  std::string path = Application::resourcesPath() + "/ProjectSettings.json";
  auto text = FileSystem::ReadFile(path);
  if (!text) {
    S() = fresh;
    return;
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    Debug::LogError("ProjectSettings: couldn't parse " + path + "; using the defaults.");
    S() = fresh;
    return;
  }
  if (j.contains("scenes") && j["scenes"].is_array())
    for (auto& s : j["scenes"])
      if (s.is_string()) fresh.scenes.push_back(s.get<std::string>());
  if (j.contains("tags") && j["tags"].is_array())
    for (auto& t : j["tags"])
      if (t.is_string()) {
        // File tags are added after the built-in ones; a repeated "Player" is dropped.
        if (std::find(fresh.tags.begin(), fresh.tags.end(), t.get<std::string>()) == fresh.tags.end())
          fresh.tags.push_back(t.get<std::string>());
      }
  if (j.contains("layers") && j["layers"].is_object())
    for (auto& [idx, name] : j["layers"].items()) {
      int i = std::atoi(idx.c_str());
      // An entry "8": "Enemies" names layer 8, while index 32 is out of range and ignored.
      if (i >= 0 && i < 32 && name.is_string()) fresh.layers[static_cast<size_t>(i)] = name.get<std::string>();
    }
  S() = std::move(fresh);
}

void ProjectSettings::Reset() { S() = Settings{}; }

const std::vector<std::string>& ProjectSettings::scenes() { return S().scenes; }
const std::vector<std::string>& ProjectSettings::tags() { return S().tags; }
bool ProjectSettings::HasTag(std::string_view tag) {
  auto& t = S().tags;
  return std::find(t.begin(), t.end(), tag) != t.end();
}
// Returns the lowest matching index. Unused slots are skipped, so an empty name gives -1 rather
// than the first unnamed layer.
int32_t ProjectSettings::NameToLayer(std::string_view name) {
  auto& l = S().layers;
  for (size_t i = 0; i < l.size(); ++i)
    if (!l[i].empty() && l[i] == name) return static_cast<int32_t>(i);
  return -1;
}
std::string ProjectSettings::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= 32) return {};
  return S().layers[static_cast<size_t>(layer)];
}

// "Default" and "UI" give 1 | 32 = 33. Unknown names add no bit, and layer 31 sets the sign bit,
// which makes the mask negative.
int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int32_t mask = 0;
  for (auto n : names) {
    int32_t l = NameToLayer(n);
    if (l >= 0) mask |= (1 << l);
  }
  return mask;
}

}  // namespace engine
