/*
 * Fetches one JSON answer over HTTP and reduces it to a law name or an error text. GeolocateUser
 * starts the Request routine, which waits for the transfer, hands a successful body to ParseAnswer
 * and passes the outcome to one callback. ParseAnswer keeps no state, so it also works on a body
 * obtained elsewhere.
 */
#include "Core.SDKBundleLite/Impl/UserConsent/IPGeolocationRequest.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "engine/net/HttpRequest.h"

#include <nlohmann/json.hpp>

namespace ZarvoSDK {

void IPGeolocationRequest::GeolocateUser(std::function<void(const IPLocApplicableLaw&)> completion,
                                         std::function<void(const std::string&)> failure) {
  ZvLog::Log("IP Geolocation request start...", ZvLogLevel::INFOS);
  StartRoutine(Request(std::move(completion), std::move(failure)));
}

// Content-Length is quoted only if it is all digits. "20000" gives "answer of 20000 bytes is
// larger than 16384"; an empty or malformed value gives "more than 16384".
std::string IPGeolocationRequest::TooLarge(const std::string& size) {
  const bool known = !size.empty() && size.find_first_not_of("0123456789") == std::string::npos;
  return "answer of " + (known ? size : "more than " + std::to_string(MAX_BODY_BYTES)) + " bytes is larger than " +
         std::to_string(MAX_BODY_BYTES);
}

std::optional<IPLocApplicableLaw> IPGeolocationRequest::ParseAnswer(const std::string& body, std::string& error) {
  if (body.size() > MAX_BODY_BYTES) {
    error = TooLarge(std::to_string(body.size()));
    return std::nullopt;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // check catches.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "answer is not a JSON object";
    return std::nullopt;
  }
  auto it = j.find("law");
  if (it == j.end() || !it->is_string()) {
    error = "answer has no text member \"law\"";
    return std::nullopt;
  }
  std::string law = it->get<std::string>();
  // The name goes into log lines and the consent file: a plain line of text only.
  if (law.size() > MAX_LAW_CHARS) {
    error = "answer's law is longer than " + std::to_string(MAX_LAW_CHARS) + " bytes";
    return std::nullopt;
  }
  // The bytes must be read as unsigned: where char is signed, a UTF-8 byte such as 0xC3 would be
  // negative, fall below 0x20 and be rejected.
  for (unsigned char c : law)
    if (c < 0x20 || c == 0x7F) {
      error = "answer's law holds a control character";
      return std::nullopt;
    }
  return IPLocApplicableLaw{law};
}

// The callbacks are taken by value so that the coroutine owns them across co_await; references
// could dangle by the time the answer arrives.
engine::Routine IPGeolocationRequest::Request(std::function<void(const IPLocApplicableLaw&)> completion,
                                              std::function<void(const std::string&)> failure) {
  auto request = engine::net::HttpRequest::Get(host + PATH);
  request->set_chunkedTransfer(false);
  request->set_timeout(timeout);
  request->set_maxBodyBytes(MAX_BODY_BYTES);  // a longer answer is not read past the limit
  auto op = request->SendWebRequest();
  co_await engine::WaitForAsync{op};
  std::string error;
  std::optional<IPLocApplicableLaw> law;
  if (request->result() == engine::net::HttpResult::Success) law = ParseAnswer(request->text(), error);
  else if (request->result() == engine::net::HttpResult::DataProcessingError && request->bodyOverLimit())
    error = TooLarge(request->GetResponseHeader("Content-Length"));
  else error = request->error();
  // Transport errors, oversized bodies and refused answers all meet here with law unset and error
  // filled; the co_return keeps completion from running after failure.
  if (!law) {
    ZvLog::Log("IP Geolocation request failed: " + error, ZvLogLevel::INFOS);
    if (failure) failure(error);
    co_return;
  }
  ZvLog::Log("IP Geolocation request succeed with law: " + law->law, ZvLogLevel::INFOS);
  if (completion) completion(*law);
}

}  // namespace ZarvoSDK
