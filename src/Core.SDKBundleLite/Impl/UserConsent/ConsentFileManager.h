// ConsentFileManager: the consent file "<data folder>/.ZarvoSDK/user_consent.save", one
// SerializableConsentData in the .NET binary format. Saving writes the whole file atomically;
// loading merges the stored module consents into the given data and leaves it untouched when
// the file cannot be read (with a log line naming why; the unreadable bytes are kept beside it
// as "user_consent.save.corrupt"). Main thread only.
#pragma once

#include "Core.SDKBundleLite/Impl/UserConsent/ConsentData.h"

#include <string>

namespace ZarvoSDK {

class ConsentFileManager {
 public:
  static constexpr const char* FOLDER = "/.ZarvoSDK/";
  static constexpr const char* FILE_NAME = "user_consent.save";
  static std::string FilePath();
  static bool SaveConsent(const ConsentData& user_data);
  /// True when the file was read and applied (wholly or up to a refused member).
  static bool LoadConsent(ConsentData& user_data);
};

}  // namespace ZarvoSDK
