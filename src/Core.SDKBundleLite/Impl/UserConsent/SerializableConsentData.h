// SerializableConsentData: the stored form of the user's consent, and its codec for the .NET
// binary serialisation format ([MS-NRBF]) that the consent file uses: one object of class
// "ZarvoSDK.SerializableConsentData" from library "Core.SDKBundleLite" with the members
// applicableLaw, consentStatus (a Status member name), keys (List<string>) and values
// (List<bool>), the lists as .NET's generic lists with _items, _size and _version.
//
// The reader treats the bytes as hostile: it never reads past the span, never allocates more
// than the bytes could hold, follows references only along the fixed shape of the record, and
// refuses with a reason (`error`) anything cut short, oversized, looping or of another type.
// Pure functions, any thread.
#pragma once

#include "engine/core/ClassName.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZarvoSDK {

struct SerializableConsentData {
  ENGINE_CLASS_NAME("ZarvoSDK.SerializableConsentData")
  static constexpr const char* LIBRARY_NAME = "Core.SDKBundleLite, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  std::string applicableLaw;
  std::string consentStatus;
  std::vector<std::string> keys;
  std::vector<bool> values;
  bool operator==(const SerializableConsentData&) const = default;
};

/// The largest consent file the reader accepts (a real one is well under a kilobyte; 64 KiB keeps a hostile one small).
constexpr size_t MAX_CONSENT_FILE_BYTES = 64 * 1024;

std::string WriteConsentRecord(const SerializableConsentData& data);

struct ConsentReadResult {
  std::optional<SerializableConsentData> data;
  std::string error;  ///< why the bytes were refused; empty on success
};
ConsentReadResult ReadConsentRecord(std::span<const uint8_t> bytes);

}  // namespace ZarvoSDK
