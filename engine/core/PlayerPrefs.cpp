/*
 * Keeps the preferences in one in-memory JSON object that mirrors prefs.json. Reads and changes go
 * through Loaded(), which parses the file on first use and keeps the result until Reload() or a
 * new path. A change rewrites the whole file through Write(); if that fails, the error is logged
 * and the new value stays in memory.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
struct Prefs {
  bool loaded = false;
  std::string loadedFrom;
  nlohmann::json values = nlohmann::json::object();
};
Prefs& P() {
  static Prefs p;
  return p;
}
std::string PrefsPath() { return Application::persistentDataPath() + "/prefs.json"; }

Prefs& Loaded() {
  Prefs& p = P();
  std::string path = PrefsPath();
  // The path is part of the cache test, so a changed persistentDataPath makes the next access read
  // the file in the new folder.
  if (p.loaded && p.loadedFrom == path) return p;
  p.loaded = true;
  p.loadedFrom = path;
  p.values = nlohmann::json::object();
  if (auto text = FileSystem::ReadFile(path)) {
    // With exceptions off, malformed text gives a discarded value, so is_object() rejects it just
    // as it rejects valid JSON such as [1, 2].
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

void Write() {
  std::string error;
  if (!FileSystem::WriteFileAtomic(PrefsPath(), P().values.dump(), FileSystem::Flush::Data, &error))
    Debug::LogError("PlayerPrefs: couldn't write preferences: " + error);
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto& v = Loaded().values;
  auto it = v.find(key);
  // A value of another type counts as absent: a stored "7" or 7.5 gives defaultValue.
  return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  // Loaded() runs first so that the keys already on disk are in the object Write() dumps.
  Loaded().values[key] = value;
  Write();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto& v = Loaded().values;
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Loaded().values[key] = value;
  Write();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (Loaded().values.erase(key) > 0) Write();
}

void PlayerPrefs::DeleteAll() {
  Loaded().values = nlohmann::json::object();
  Write();
}

void PlayerPrefs::Save() { Write(); }
void PlayerPrefs::Reload() { P().loaded = false; }

}  // namespace engine
