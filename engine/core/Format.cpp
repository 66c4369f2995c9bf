/*
 * Turns numbers into text, fills numbered placeholders and cuts strings apart. Values reach the
 * placeholder code already converted to strings, so number style is settled before a pattern is
 * read. Malformed input yields text, not an error.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>

namespace engine::Str {

namespace {
// Shortest round-trip text, with the exponent written like "1E+20" for very large or small values.
template <class T>
std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Zero is handled here because it would fall under the 1e-5 limit below and come out with an
  // exponent.
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  T a = std::fabs(v);
  std::to_chars_result r;
  // These limits also keep fixed notation short enough for the 64-byte buffer, so the result's
  // error code needs no check.
  if (a >= T(1e15) || a < T(1e-5)) {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  }
  std::string s(buf, r.ptr);
  auto e = s.find('e');
  // For 1e20 to_chars gives "1e+20", which splits into "1" and "+20" and is joined again as
  // "1E+20". The exponent keeps at least two digits: 2.5e-7 becomes "2.5E-07".
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    char sign = exp[0] == '-' ? '-' : '+';
    if (exp[0] == '-' || exp[0] == '+') exp = exp.substr(1);
    while (exp.size() > 2 && exp[0] == '0') exp.erase(0, 1);
    s = mant + "E" + sign + exp;
  }
  return s;
}
}  // namespace

std::string ToString(float v) { return Shortest(v); }
std::string ToString(double v) { return Shortest(v); }

// Makes one pass from left to right and never scans inserted text again, so braces inside an
// argument stay as they are.
std::string FormatList(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        size_t idx = 0;
        auto colon = inner.find(':');
        // Anything after a colon is ignored: "{0:X}" inserts argument 0 unchanged. Without a colon
        // the whole inner text is the number.
        std::string_view num = inner.substr(0, colon);
        auto res = std::from_chars(num.data(), num.data() + num.size(), idx);
        // The number must fill the whole part and name an existing argument. Otherwise, as with
        // "{}" or "{1x}", the brace is copied as plain text and scanning goes on behind it.
        if (res.ec == std::errc() && res.ptr == num.data() + num.size() && idx < args.size()) {
          out += args[idx];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The size test comes first because the subtraction would wrap around when s is shorter than x.
bool EndsWith(std::string_view s, std::string_view x) { return s.size() >= x.size() && s.substr(s.size() - x.size()) == x; }

// Gives one part more than there are separators, empty ones included: "a,,b," yields "a", "", "b",
// "". An empty string yields one empty part.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t p = s.find(sep, start);
    out.emplace_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return out;
}

std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

}  // namespace engine::Str
