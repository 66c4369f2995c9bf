// ENGINE_CLASS_NAME("Full.Dotted.Name"): the one declaration of a class's names, written first
// in the class body. It declares
//   kFullName   "ZarvoApp.Utils.DebugView"  what scene and asset files, the type registry
//                                           (TypeRegistry::Component<T>() takes it from here)
//                                           and full-name log lines use;
//   kShortName  "DebugView"                 after the last dot, what "Class.Method: ..." log
//                                           lines start with (engine::LogPrefix(kShortName,
//                                           "Method") makes that start);
//   TypeName()  kFullName                   the run-time name; on an engine::Object it overrides
//                                           Object::TypeName().
// (ClassNameOwner() lets DeclaresOwnClassName<T>() tell a class's own declaration from its
// base's; the registries refuse, at compile time, a class that only inherits its names.)
// Plain records (the structs scene, asset and save files hold) carry it the same way; it adds no
// data member. Nothing else spells a class's name: no string literal, no second constant, no
// name argument to a registration (the type registry, StateMachineBehaviour::Register and the
// SDK bundle's SDKTypeRegistry all take it from here). The names of types
// seen only through typeid (templates, anything unregistered) come from engine/core/TypeNames.h.
//
//   class DebugView : public engine::Component {
//    public:
//     ENGINE_CLASS_NAME("ZarvoApp.Utils.DebugView")
//     ...
//   };
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {

/// The part of a dotted name after its last dot.
constexpr std::string_view ShortClassName(std::string_view full) {
  const size_t dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

}  // namespace detail

/// "Class.Method: ", the start of a log line, from a class's declared name: inside the class
/// LogPrefix(kShortName, "Activate"), elsewhere LogPrefix(UnluckyCustomerScene::kShortName, ...).
/// Log lines never spell a class's name in a literal (tools/check_dependencies.py refuses it).
inline std::string LogPrefix(std::string_view className, std::string_view method) {
  std::string out;
  out.reserve(className.size() + method.size() + 3);
  out.append(className).append(".").append(method).append(": ");
  return out;
}

/// True when T itself (not only a base) declares ENGINE_CLASS_NAME.
template <class T>
constexpr bool DeclaresOwnClassName() {
  if constexpr (requires { &T::ClassNameOwner; })
    return std::is_same_v<decltype(&T::ClassNameOwner), const T* (T::*)() const>;
  else
    return false;
}

}  // namespace engine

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
