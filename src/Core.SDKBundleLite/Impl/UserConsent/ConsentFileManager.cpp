/*
 * Converts the user's consent between its in-memory form and a record on disk, and defines the
 * status names that the record uses. Saving flattens the ordered module map into two parallel
 * lists and writes the encoded record. Loading checks the file's presence and size before reading
 * it, decodes it, then applies the law, the status and the module consents in that order. A bad
 * member stops the process there, and what was applied before it stays.
 */
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentFileManager.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

#include <filesystem>
#include <fstream>

namespace ZarvoSDK {

const char* ConsentData::ToString(Status s) {
  switch (s) {
    case Status::UNKNOWN: return "UNKNOWN";
    case Status::OPTIN: return "OPTIN";
    case Status::OPTOUT: return "OPTOUT";
  }
  // Reached only by a value cast from an integer outside the enum.
  return "UNKNOWN";
}

std::optional<ConsentData::Status> ConsentData::ParseStatus(const std::string& text) {
  if (text == "UNKNOWN") return Status::UNKNOWN;
  if (text == "OPTIN") return Status::OPTIN;
  if (text == "OPTOUT") return Status::OPTOUT;
  return std::nullopt;
}

std::string ConsentFileManager::FilePath() {
  return engine::Application::persistentDataPath() + FOLDER + FILE_NAME;
}

bool ConsentFileManager::SaveConsent(const ConsentData& user_data) {
  SerializableConsentData stored;
  stored.applicableLaw = user_data.applicableLaw;
  stored.consentStatus = ConsentData::ToString(user_data.consentStatus);
  for (auto& [key, value] : user_data.modStatus) {
    // Both lists grow together, so keys[i] belongs to values[i]; loading relies on this pairing.
    stored.keys.push_back(key);
    stored.values.push_back(value);
  }
  std::string error;
  if (!engine::FileSystem::WriteFileAtomic(FilePath(), WriteConsentRecord(stored), engine::FileSystem::Flush::Data, &error)) {
    ZvLog::Log("ConsentFileManager.SaveConsent: can't write " + FilePath() + ": " + error, ZvLogLevel::ERROR);
    return false;
  }
  return true;
}

bool ConsentFileManager::LoadConsent(ConsentData& user_data) {
  const std::filesystem::path path = FilePath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ZvLog::Log("ConsentFileManager.LoadConsent: no consent file at " + path.string() + " yet", ZvLogLevel::WARNING);
    return false;
  }
  auto size = std::filesystem::file_size(path, ec);
  // The size is checked before ReadFile so that an oversized file is never loaded into memory.
  if (ec || size > MAX_CONSENT_FILE_BYTES) {
    ZvLog::Log("ConsentFileManager.LoadConsent: consent file refused: larger than " + std::to_string(MAX_CONSENT_FILE_BYTES) +
                   " bytes; the defaults stay",
               ZvLogLevel::WARNING);
    // Kept aside unread (it may be huge), so the next save does not destroy it.
    std::filesystem::path aside = path;
    aside += ".corrupt";
    // An existing ".corrupt" file is not overwritten, so the earliest one kept survives. The
    // error_code overloads are used so that a failed check or rename does not throw.
    if (!std::filesystem::exists(aside, ec)) std::filesystem::rename(path, aside, ec);
    return false;
  }
  std::optional<std::string> bytes = engine::FileSystem::ReadFile(path);
  if (!bytes) {
    ZvLog::Log("ConsentFileManager.LoadConsent: can't read " + path.string() + "; the defaults stay", ZvLogLevel::WARNING);
    return false;
  }
  ConsentReadResult read = ReadConsentRecord(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  if (!read.data) {
    ZvLog::Log("ConsentFileManager.LoadConsent: consent file refused: " + read.error + "; the defaults stay", ZvLogLevel::WARNING);
    // An empty file has no bytes worth keeping, so no copy is made.
    if (!bytes->empty()) engine::FileSystem::KeepUnreadableCopy(path, *bytes);
    return false;
  }
  const SerializableConsentData& stored = *read.data;
  // Taken before the status is checked, so a record with an unknown status such as "optin" in
  // lower case still changes the law and returns true.
  user_data.applicableLaw = stored.applicableLaw;
  std::optional<ConsentData::Status> status = ConsentData::ParseStatus(stored.consentStatus);
  if (!status) {
    ZvLog::Log("ConsentFileManager.LoadConsent: unknown consent status \"" + stored.consentStatus + "\"; status and module consents not taken",
               ZvLogLevel::WARNING);
    return true;
  }
  user_data.consentStatus = *status;
  // Without equal lengths the pairing by index can't be relied on. With 3 keys and 2 values, the
  // law and the status are applied but no module consent is.
  if (stored.keys.size() != stored.values.size()) {
    ZvLog::Log("ConsentFileManager.LoadConsent: " + std::to_string(stored.keys.size()) + " keys but " +
                   std::to_string(stored.values.size()) + " values; module consents not taken",
               ZvLogLevel::WARNING);
    return true;
  }
  // Only the modules named in the file are set; others already in user_data keep their values.
  for (size_t i = 0; i < stored.keys.size(); ++i) user_data.modStatus.Set(stored.keys[i], stored.values[i]);
  return true;
}

}  // namespace ZarvoSDK
