/*
 * Keeps one process-wide JSON object of preferences in memory and mirrors it to prefs.json under
 * the persistent data path. Getters and setters reach it through Loaded(), which reads the file on
 * first use and again when that path changes or Reload() has cleared the flag. Getters check the
 * stored type through Typed() and fall back to the caller's default. Setters change the object,
 * then Write() replaces the whole file.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <set>

namespace engine {

namespace {
struct Prefs {
  bool loaded = false;
  std::string loadedFrom;
  nlohmann::json values = nlohmann::json::object();
  std::set<std::string> wrongTypeReported;  ///< keys already named for holding the wrong type
};
Prefs& P() {
  static Prefs p;
  return p;
}
std::string PrefsPath() { return Application::persistentDataPath() + "/prefs.json"; }

Prefs& Loaded() {
  Prefs& p = P();
  std::string path = PrefsPath();
  if (p.loaded && p.loadedFrom == path) return p;
  // Set before the read, so a missing or unreadable file is tried once and not again on each
  // access.
  p.loaded = true;
  p.loadedFrom = path;
  p.values = nlohmann::json::object();
  p.wrongTypeReported.clear();
  std::string why;
  auto text = FileSystem::ReadFile(path, FileSystem::kSaveFile, &why, FileSystem::Links::Refuse);
  if (!text && why != FileSystem::kMissing)
    Debug::LogError("PlayerPrefs: " + path + " cannot be read (" + why + "); starting with empty preferences.");
  if (text) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // takes the same path as valid JSON of another kind, such as an array.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) p.values = std::move(parsed);
    else {
      auto copy = FileSystem::KeepUnreadableCopy(path, *text);
      Debug::LogError("PlayerPrefs: " + path + " is unreadable; starting with empty preferences" +
                      (copy ? " (the old file is kept as " + copy->string() + ")." : "."));
    }
  }
  return p;
}

/// The stored value of `key` when `fits` accepts it; a value of another type or range is named
/// once and the caller's default is used.
template <class Fits>
const nlohmann::json* Typed(const std::string& key, Fits fits, const char* expected) {
  Prefs& p = Loaded();
  auto it = p.values.find(key);
  if (it == p.values.end()) return nullptr;
  if (fits(*it)) return &*it;
  if (p.wrongTypeReported.insert(key).second)
    Debug::LogWarning("PlayerPrefs: " + PrefsPath() + ": '" + key + "' holds " + it->dump() + ", not " + expected +
                      "; the default is used.");
  return nullptr;
}

void Write() {
  std::string error;
  if (!FileSystem::WriteFileAtomic(PrefsPath(), P().values.dump(), FileSystem::Flush::Data, &error))
    Debug::LogError("PlayerPrefs: couldn't write preferences: " + error);
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const nlohmann::json* v = Typed(
      key,
      [](const nlohmann::json& j) {
        // The unsigned test catches values above the int64_t range: 18446744073709551615 converts
        // to -1 and would pass the first two comparisons.
        return j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX &&
               !(j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX);
      },
      "an integer from -2147483648 to 2147483647");
  return v ? v->get<int>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Loaded().values[key] = value;
  Write();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const nlohmann::json* v = Typed(key, [](const nlohmann::json& j) { return j.is_string(); }, "a string");
  return v ? v->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Loaded().values[key] = value;
  Write();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  // An absent key leaves the file untouched.
  if (Loaded().values.erase(key) > 0) Write();
}

void PlayerPrefs::DeleteAll() {
  Loaded().values = nlohmann::json::object();
  Write();
}

void PlayerPrefs::Save() { Write(); }
void PlayerPrefs::Reload() { P().loaded = false; }

}  // namespace engine
