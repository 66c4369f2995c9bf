/*
 * Turns the consent held in memory into a record on disk and back. Saving flattens the module map
 * into two parallel lists and writes the encoded record. Loading runs in two halves that can be
 * called apart: ReadConsent yields a decoded record or nothing, and ApplyConsent merges that
 * record into data that already holds defaults. ToString and ParseStatus tie the halves together,
 * since the status is stored as text.
 */
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentFileManager.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

#include <filesystem>

namespace ZarvoSDK {

// These texts go into the consent file, so they must stay in step with ParseStatus: a renamed one
// would make existing files fail to parse there.
const char* ConsentData::ToString(Status s) {
  switch (s) {
    case Status::UNKNOWN: return "UNKNOWN";
    case Status::OPTIN: return "OPTIN";
    case Status::OPTOUT: return "OPTOUT";
  }
  return "UNKNOWN";
}

// Matches exactly, case included: "OPTIN" parses, "optin" gives nullopt. Nullopt is kept apart
// from UNKNOWN, which is a valid stored status.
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
  // Both lists grow in the same pass, so values[i] belongs to keys[i]; ApplyConsent pairs them by
  // index.
  for (auto& [key, value] : user_data.modStatus) {
    stored.keys.push_back(key);
    stored.values.push_back(value);
  }
  std::string error;
  if (!engine::FileSystem::WriteFileAtomic(FilePath(), WriteConsentRecord(stored), engine::FileSystem::Flush::Data, &error)) {
    ZvLog::Log(engine::LogPrefix(ConsentFileManager::kShortName, "SaveConsent") + "can't write " + FilePath() + ": " + error, ZvLogLevel::ERROR);
    return false;
  }
  return true;
}

namespace {
/// Logs a refused file and moves it out of the way of the next save.
void Refuse(const std::filesystem::path& path, const std::string& why) {
  std::string error;
  // Whether the move succeeds changes only the log text; ReadConsent returns nothing in both
  // cases.
  std::optional<std::filesystem::path> aside = engine::FileSystem::MoveUnreadableAside(path, &error);
  ZvLog::Log(engine::LogPrefix(ConsentFileManager::kShortName, "LoadConsent") + "consent file refused: " + why + "; the defaults stay; " +
                 (aside ? "the file is kept as " + aside->string() : "it could not be set aside (" + error + ")"),
             ZvLogLevel::WARNING);
}
}  // namespace

std::optional<SerializableConsentData> ConsentFileManager::ReadConsent() {
  const std::filesystem::path path = FilePath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ZvLog::Log(engine::LogPrefix(ConsentFileManager::kShortName, "LoadConsent") + "no consent file at " + path.string() + " yet", ZvLogLevel::WARNING);
    return std::nullopt;
  }
  // The size is checked before reading, so an oversized file is never loaded: 65536 bytes pass,
  // 65537 are refused.
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > MAX_CONSENT_FILE_BYTES) {
    Refuse(path, "larger than " + std::to_string(MAX_CONSENT_FILE_BYTES) + " bytes");
    return std::nullopt;
  }
  std::optional<std::string> bytes = engine::FileSystem::ReadFile(path);
  if (!bytes) {
    ZvLog::Log(engine::LogPrefix(ConsentFileManager::kShortName, "LoadConsent") + "can't read " + path.string() + "; the defaults stay", ZvLogLevel::WARNING);
    return std::nullopt;
  }
  ConsentReadResult read = ReadConsentRecord(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  if (!read.data) {
    // An empty file has no content worth keeping, so it is logged but left in place for the next
    // save to replace.
    if (bytes->empty()) ZvLog::Log(engine::LogPrefix(ConsentFileManager::kShortName, "LoadConsent") + "consent file refused: " + read.error + "; the defaults stay", ZvLogLevel::WARNING);
    else Refuse(path, read.error);
    return std::nullopt;
  }
  // A member of a local is not moved implicitly; without std::move the strings and lists would be
  // copied.
  return std::move(read.data);
}

void ConsentFileManager::ApplyConsent(const SerializableConsentData& stored, ConsentData& user_data) {
  user_data.applicableLaw = stored.applicableLaw;
  std::optional<ConsentData::Status> status = ConsentData::ParseStatus(stored.consentStatus);
  // The law is already taken here. With law "GDPR" and status "MAYBE", the law becomes GDPR while
  // the status and module consents keep their earlier values.
  if (!status) {
    ZvLog::Log(engine::LogPrefix(ConsentFileManager::kShortName, "LoadConsent") + "unknown consent status \"" + stored.consentStatus + "\"; status and module consents not taken",
               ZvLogLevel::WARNING);
    return;
  }
  user_data.consentStatus = *status;
  // Three keys with two values cannot be paired reliably, so only the law and status are taken.
  if (stored.keys.size() != stored.values.size()) {
    ZvLog::Log(engine::LogPrefix(ConsentFileManager::kShortName, "LoadConsent") + std::to_string(stored.keys.size()) + " keys but " +
                   std::to_string(stored.values.size()) + " values; module consents not taken",
               ZvLogLevel::WARNING);
    return;
  }
  for (size_t i = 0; i < stored.keys.size(); ++i) user_data.modStatus.Set(stored.keys[i], stored.values[i]);
}

bool ConsentFileManager::LoadConsent(ConsentData& user_data) {
  std::optional<SerializableConsentData> stored = ReadConsent();
  if (!stored) return false;
  ApplyConsent(*stored, user_data);
  return true;
}

}  // namespace ZarvoSDK
