/*
 * Turns a typeid into readable text in three layers, each built on the one below: the C++
 * spelling, the same with dots for "::", and the part after the last namespace.
 */
#include "engine/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string CppTypeName(std::type_index type) {
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string FullTypeName(std::type_index type) {
  std::string s = CppTypeName(type);
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string ShortTypeName(std::type_index type) {
  std::string full = FullTypeName(type);
  // The last dot outside template arguments.
  int depth = 0;
  size_t cut = std::string::npos;
  // In "A.Box<B.C>" the first dot sets cut to 1; the dot inside the brackets sits at depth 1 and
  // is passed over, which leaves "Box<B.C>".
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    else if (full[i] == '>') --depth;
    else if (full[i] == '.' && depth == 0) cut = i;
  }
  return cut == std::string::npos ? full : full.substr(cut + 1);
}

}  // namespace engine
