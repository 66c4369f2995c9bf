// IPGeolocationRequest: asks the geolocation service which privacy law applies to the user
// (HTTP GET of <host>/iploc/, answer {"law": "..."}). The request runs as a routine on this
// component; the frame loop never waits for it. Exactly one of the callbacks runs, on the main
// thread, in a later frame. Bodies over 16 KiB (not read past that), bodies that are not a JSON
// object with a text "law", a law with control characters or over 256 bytes,
// HTTP errors and network errors (the time-out included) all count as failures.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace ZarvoSDK {

struct IPLocApplicableLaw {
  std::string law;
};

class IPGeolocationRequest : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.UserConsent.IPGeolocationRequest")
  static constexpr const char* PATH = "/iploc/";
  static constexpr size_t MAX_BODY_BYTES = 16 * 1024;
  static constexpr size_t MAX_LAW_CHARS = 256;

  std::string host;
  int timeout = 10;  ///< [Units: s of real time] 0 = no limit

  void GeolocateUser(std::function<void(const IPLocApplicableLaw&)> completion, std::function<void(const std::string&)> failure);
  /// The law of a response body, or absent (with `error` set) when the body is not acceptable.
  static std::optional<IPLocApplicableLaw> ParseAnswer(const std::string& body, std::string& error);

 private:
  /// The failure text for an answer over the limit, of `size` bytes (a number) or unknown.
  static std::string TooLarge(const std::string& size);
  engine::Routine Request(std::function<void(const IPLocApplicableLaw&)> completion, std::function<void(const std::string&)> failure);
};

}  // namespace ZarvoSDK
