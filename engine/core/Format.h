// Text helpers: numbers in their default text form and "{0}"-style formatting, as the game's
// log lines and labels are written. ToString(float) gives the shortest text that reads back to
// the same value ("0.5", "12", "1E+20").
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::Str {

std::string ToString(float v);
std::string ToString(double v);
inline std::string ToString(int v) { return std::to_string(v); }
inline std::string ToString(long v) { return std::to_string(v); }
inline std::string ToString(long long v) { return std::to_string(v); }
inline std::string ToString(unsigned v) { return std::to_string(v); }
inline std::string ToString(unsigned long v) { return std::to_string(v); }
inline std::string ToString(unsigned long long v) { return std::to_string(v); }
inline std::string ToString(bool v) { return v ? "True" : "False"; }
inline std::string ToString(std::string_view v) { return std::string(v); }
inline std::string ToString(const std::string& v) { return v; }
inline std::string ToString(const char* v) { return v ? v : ""; }
inline std::string ToString(char c) { return std::string(1, c); }

/// Replaces {0}, {1}, ... with the arguments' text; "{{" and "}}" stand for braces.
/// A placeholder without an argument is kept as it is.
std::string FormatList(std::string_view pattern, const std::vector<std::string>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatList(pattern, std::vector<std::string>{ToString(args)...});
}

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::vector<std::string> Split(std::string_view s, char sep);
std::string Trim(std::string_view s);

}  // namespace engine::Str
