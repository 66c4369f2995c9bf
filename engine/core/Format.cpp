#include "engine/core/Format.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::Str {

namespace {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
// The browser build's libc++ has no floating-point to_chars: the shortest digits that read
// back to the value, found by printf, in to_chars's fixed and scientific forms (where printf's
// rounding of an exact tie misses the shortest text, one digit more, still exact).
enum class Form { Fixed, Scientific };
template <class T>
std::string ShortestDigits(T v, Form form) {
  char buf[80];
  int precision = 0;
  for (; precision < 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
    T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr)) : static_cast<T>(std::strtod(buf, nullptr));
    if (back == v) break;
  }
  // printf writes at least two exponent digits, as to_chars does
  if (form == Form::Scientific) return buf;
  // The decimal exponent of those digits (not log10's, which can be off by one near a power of 10).
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  std::snprintf(buf, sizeof buf, "%.*f", std::max(0, precision - exponent), static_cast<double>(v));
  return buf;
}
#endif

// Shortest round-trip text, with the exponent written like "1E+20" for very large or small values.
template <class T>
std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  T a = std::fabs(v);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  std::string s = ShortestDigits(v, a >= T(1e15) || a < T(1e-5) ? Form::Scientific : Form::Fixed);
#else
  char buf[64];
  std::to_chars_result r;
  if (a >= T(1e15) || a < T(1e-5)) {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  }
  std::string s(buf, r.ptr);
#endif
  auto e = s.find('e');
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
