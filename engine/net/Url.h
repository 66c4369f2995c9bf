// Url: the parts of an absolute http:// or https:// address, as a web request needs them.
//
//   http://example.com:8080/iploc/?ip=1.2.3.4#top
//   scheme "http", host "example.com", port 8080, path "/iploc/", query "ip=1.2.3.4"
//
// The scheme and host are lower-cased; the port defaults to 80 (http) or 443 (https); an empty
// path is "/"; the fragment is dropped (it is never sent). Path and query are kept as written,
// percent escapes included, except that spaces and bytes above 127 are percent-encoded so the
// request line stays valid. Refused: other schemes, a missing or invalid host, a port outside
// 1..65535, user names in the address, and control characters anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct Url {
  std::string scheme;  ///< "http" or "https"
  std::string host;
  int port = 0;
  std::string path;   ///< starts with '/'
  std::string query;  ///< without the '?'; empty when none

  /// The request target: the path, then '?' and the query when there is one.
  std::string target() const;

  /// The parsed address, or nothing with the reason in `error` (when given): "Unsupported
  /// protocol: ..." for another scheme, "Malformed URL: ..." for anything else.
  static std::optional<Url> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine::net
