// HttpRequest's transport-independent part: the settings made before sending and the header
// look-ups, shared by the desktop transport (HttpRequest.cpp, cpp-httplib) and the browser's
// (platform/web/WebHttpRequest.cpp, fetch).
#include "engine/net/HttpRequest.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {

// The sizes are compared first because this form of std::equal takes b's length on trust and would
// read past its end. The casts matter because std::tolower is undefined for negative char values,
// which bytes above 127 can be.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A template so that one search serves both callers: SetRequestHeader gets an iterator it can
// write through, the const getters a read-only one.
template <class List>
auto FindHeader(List& headers, std::string_view name) {
  return std::find_if(headers.begin(), headers.end(), [name](const auto& h) { return SameName(h.first, name); });
}

}  // namespace

bool HttpAsyncOperation::isDone() const { return _request->isDone(); }

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

bool HttpRequest::CheckUnsent(const char* operation) const {
  if (!_sent) return true;
  Debug::LogError(engine::LogPrefix(HttpRequest::kShortName, operation) + "the request was already sent (" + _url + ")");
  return false;
}

void HttpRequest::set_timeout(int seconds) {
  // A negative number of seconds becomes 0, so -5 means no time-out of the request's own.
  if (CheckUnsent("set_timeout")) _timeout = std::max(seconds, 0);
}

void HttpRequest::set_chunkedTransfer(bool on) {
  if (CheckUnsent("set_chunkedTransfer")) _chunkedTransfer = on;
}

void HttpRequest::set_maxBodyBytes(size_t bytes) {
  if (CheckUnsent("set_maxBodyBytes")) _maxBodyBytes = bytes;
}

void HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (!CheckUnsent("SetRequestHeader")) return;
  // A CR or LF would end the header line early and let the rest of the text pass as another
  // header.
  auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
  if (name.empty() || breaks(name) || breaks(value)) {
    Debug::LogError(engine::LogPrefix(HttpRequest::kShortName, "SetRequestHeader") + "invalid header \"" + name + "\" (empty name or a line break)");
    return;
  }
  // A replaced header keeps its first spelling and its place: "accept" set after "Accept" only
  // changes the value stored under "Accept".
  if (auto it = FindHeader(_requestHeaders, name); it != _requestHeaders.end()) it->second = value;
  else _requestHeaders.emplace_back(name, value);
}

std::string HttpRequest::GetRequestHeader(std::string_view name) const {
  auto it = FindHeader(_requestHeaders, name);
  return it == _requestHeaders.end() ? std::string() : it->second;
}

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
  auto it = FindHeader(_responseHeaders, name);
  // Returns a copy; a missing header and one with an empty value look the same to the caller.
  return it == _responseHeaders.end() ? std::string() : it->second;
}

}  // namespace engine::net
