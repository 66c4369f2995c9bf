// ConsentFileManager: the consent file "<data folder>/.ZarvoSDK/user_consent.save", one
// SerializableConsentData in the .NET binary format. Saving writes the whole file atomically.
// Reading checks the stored record; a file that cannot be read is logged and moved aside, unread
// and whatever its size, to the first free "user_consent.save.corrupt", ".corrupt.1", ...,
// so the next save never destroys it. Applying merges a record's module consents into the
// given data. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentData.h"
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"

#include <optional>

#include <string>

namespace ZarvoSDK {

class ConsentFileManager {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.ConsentFileManager")
  static constexpr const char* FOLDER = "/.ZarvoSDK/";
  static constexpr const char* FILE_NAME = "user_consent.save";
  static std::string FilePath();
  static bool SaveConsent(const ConsentData& user_data);
  /// The stored record; nothing when there is no file or it was refused (logged, set aside).
  static std::optional<SerializableConsentData> ReadConsent();
  /// Takes the stored law, then the status, then the module consents into user_data (merged:
  /// existing keys keep their place, new ones are appended), stopping at the first member that
  /// does not fit (logged).
  static void ApplyConsent(const SerializableConsentData& stored, ConsentData& user_data);
  /// ReadConsent, then ApplyConsent. True when the file was read and applied (wholly or up to a
  /// refused member).
  static bool LoadConsent(ConsentData& user_data);
};

}  // namespace ZarvoSDK
