/*
 * Splits a web address into scheme, host, port, path and query, and joins the last two again into
 * a request target. Parse works from left to right on views into the caller's text and copies a
 * piece into the result once it has been checked. A refusal leaves through Fail, so the caller
 * gets either a complete address or none.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {

// The reason is dropped when the caller passed no string for it.
std::optional<Url> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

/// Spaces and non-ASCII bytes as %XX; everything else as written.
std::string EncodeUnsafe(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // Unsigned, so the shift and the comparison also work where char is signed. Byte 0xE9 gives
    // digits 14 and 9, hence "%E9". A '%' in the input passes through, so existing escapes are not
    // encoded twice.
    auto b = static_cast<unsigned char>(c);
    if (b == ' ' || b >= 0x80) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string Url::target() const { return query.empty() ? path : path + "?" + query; }

std::optional<Url> Url::Parse(std::string_view text, std::string* error) {
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return Fail(error, "Malformed URL: the address contains a control character");
  size_t sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0)
    return Fail(error, "Malformed URL: not an absolute address (expected http://host/path)");
  Url url;
  for (char c : text.substr(0, sep)) {
    if (!IsAlnum(c) && c != '+' && c != '-' && c != '.')
      return Fail(error, "Malformed URL: not an absolute address (expected http://host/path)");
    url.scheme += Lower(c);
  }
  if (url.scheme != "http" && url.scheme != "https")
    return Fail(error, "Unsupported protocol: \"" + url.scheme + "\" (http and https only)");

  std::string_view rest = text.substr(sep + 3);
  size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, authorityEnd);
  rest = rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos)
    return Fail(error, "Malformed URL: user names in the address are not supported");
  std::string_view host = authority;
  url.port = url.scheme == "https" ? 443 : 80;
  if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    // The five-digit limit keeps std::stoi from overflowing; 70000 passes here and fails the range
    // check below.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return Fail(error, "Malformed URL: invalid port \"" + std::string(port) + "\"");
    url.port = std::stoi(std::string(port));
    if (url.port < 1 || url.port > 65535)
      return Fail(error, "Malformed URL: port " + std::string(port) + " is outside 1..65535");
  }
  if (host.empty()) return Fail(error, "Malformed URL: missing host");
  for (char c : host) {
    if (!IsAlnum(c) && c != '-' && c != '.' && c != '_')
      return Fail(error, "Malformed URL: invalid host \"" + std::string(host) + "\"");
    url.host += Lower(c);
  }

  // The fragment goes first, so a '?' inside it starts no query: "/a#b?c" is just path "/a".
  rest = rest.substr(0, std::min(rest.find('#'), rest.size()));
  size_t q = rest.find('?');
  url.path = EncodeUnsafe(rest.substr(0, std::min(q, rest.size())));
  if (url.path.empty()) url.path = "/";
  if (q != std::string_view::npos) url.query = EncodeUnsafe(rest.substr(q + 1));
  return url;
}

}  // namespace engine::net
