// ConsentData: the user's consent as held in memory: the applicable law's name, the overall
// status and the consent per module identifier (in the order modules were added). Plain value.
#pragma once

#include "Core.API/Api/SDKObject.h"

#include <functional>
#include <optional>
#include <string>

namespace ZarvoSDK {

using ModuleConsents = core::api::Runtime::SDKBundle::OrderedMap<bool>;

class ConsentData {
 public:
  enum class Status : int { UNKNOWN = 0, OPTIN = 1, OPTOUT = 2 };
  static const char* ToString(Status s);
  /// Exact, case-sensitive member name; absent for any other text.
  static std::optional<Status> ParseStatus(const std::string& text);

  std::string applicableLaw;
  Status consentStatus = Status::UNKNOWN;
  ModuleConsents modStatus;

  std::optional<bool> GetModuleConsent(const std::string& module_name) const {
    const bool* v = modStatus.Find(module_name);
    return v ? std::optional<bool>(*v) : std::nullopt;
  }
};

/// What a consent popup reports: the module consents and the overall status.
using ConsentsUpdatedCallback = std::function<void(const ModuleConsents& consents, ConsentData::Status status)>;

}  // namespace ZarvoSDK
