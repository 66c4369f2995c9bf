// ENGINE_CLASS_NAME("Full.Dotted.Name"): the one declaration of a class's names, written first
// in the class body. It declares
//   kFullName   "ZarvoApp.Utils.DebugView"  what scene and asset files, the type registry
//                                           (TypeRegistry::Component<T>() takes it from here)
//                                           and full-name log lines use;
//   kShortName  "DebugView"                 after the last dot, what "Class.Method: ..." log
//                                           lines start with;
//   TypeName()  kFullName                   the run-time name; on an engine::Object it overrides
//                                           Object::TypeName().
// (ClassNameOwner() lets the type registry tell a class's own declaration from its base's.)
// Nothing else spells a class's name: no string literal, no second constant. The names of types
// seen only through typeid (templates, anything unregistered) come from engine/core/TypeNames.h.
//
//   class DebugView : public engine::Component {
//    public:
//     ENGINE_CLASS_NAME("ZarvoApp.Utils.DebugView")
//     ...
//   };
#pragma once

#include <string_view>

namespace engine::detail {

/// The part of a dotted name after its last dot.
constexpr std::string_view ShortClassName(std::string_view full) {
  const size_t dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

}  // namespace engine::detail

// TypeName() is declared without `override` so that the same line serves classes outside the
// Object hierarchy; on an Object it overrides all the same (the warning about the missing word
// is silenced for this line only).
#if defined(__clang__)
#define ENGINE_CLASS_NAME_SUPPRESS_BEGIN \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"") \
  _Pragma("clang diagnostic ignored \"-Wsuggest-override\"")
#define ENGINE_CLASS_NAME_SUPPRESS_END _Pragma("clang diagnostic pop")
#elif defined(__GNUC__)
#define ENGINE_CLASS_NAME_SUPPRESS_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wsuggest-override\"")
#define ENGINE_CLASS_NAME_SUPPRESS_END _Pragma("GCC diagnostic pop")
#else
#define ENGINE_CLASS_NAME_SUPPRESS_BEGIN
#define ENGINE_CLASS_NAME_SUPPRESS_END
#endif

#define ENGINE_CLASS_NAME(FULL_NAME_TEXT)                                                        \
  static constexpr std::string_view kFullName = FULL_NAME_TEXT;                                  \
  static constexpr std::string_view kShortName = ::engine::detail::ShortClassName(kFullName);    \
  ENGINE_CLASS_NAME_SUPPRESS_BEGIN                                                               \
  std::string_view TypeName() const { return kFullName; }                                        \
  ENGINE_CLASS_NAME_SUPPRESS_END                                                                 \
  auto ClassNameOwner() const -> decltype(this) { return this; }
