// PlayerPrefs: small integer (and text) settings by key, kept in "prefs.json" in the data folder.
// Every change is written at once and atomically, so a crash never loses or corrupts them.
// Main thread only.
#pragma once

#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes now (changes are already written; kept for callers that expect it).
  static void Save();
  /// Forgets the in-memory copy; the next access reads the file again (after a data-folder change).
  static void Reload();
};

}  // namespace engine
