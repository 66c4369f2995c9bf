// The registration table of a cheat class: its declarations and those of its methods, written
// once where the class is defined (there is no run-time reflection), and the ordered list of
// every table the program registered. The registration order stands for the order in which the
// classes are defined; the registry keeps it.
//
//   const CheatClassDeclaration& EconomicsCheats::Declaration() {
//     static const CheatClassDeclaration table =
//         CheatTable<EconomicsCheats>("EconomicsCheats")
//             .Class(CheatClass("Economics")).Context("game")
//             .Method(&EconomicsCheats::AddSoftCurrency, "AddSoftCurrency")
//                 .Entry(CheatMethod("add_bucks", "Add 1000 Bucks", CheatMethodTypes::Operation))
//                 .Group(CheatGroup("bucks", "bucks"))
//             .Build();
//     return table;
//   }
//
// Class declarations come before the first Method(); each method's declarations follow it.
// A cheat class is an Injectable (ExtendedCheatService fills its injected members) with a
// default constructor. Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/CheatAttributes.h"
#include "ZarvoApp.Cheats/Api/CheatValue.h"
#include "engine/inject/Injectable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZarvoApp::Cheats::Api {

struct CheatParameterInfo {
  std::string Name;
  CheatValueType Type = CheatValueType::None;
  std::optional<std::string> DefaultValue;  ///< as text; none when the parameter has no default
};
using CheatParameters = std::vector<CheatParameterInfo>;

/// Runs a method on its class object with arguments already converted to the parameter types
/// (one per parameter, in order).
using CheatInvoker = std::function<CheatValue(engine::inject::Injectable& instance, const std::vector<CheatValue>& args)>;

struct CheatMethodInfo {
  std::string Name;  ///< the C++ method's name
  CheatParameters Parameters;
  CheatValueType ReturnType = CheatValueType::None;
  CheatInvoker Invoke;
};

struct CheatMethodDeclaration {
  CheatMethodInfo Method;
  std::optional<CheatMethod> Entry;  ///< only methods with it are entries
  std::optional<CheatGroup> Group;   ///< mandatory for entries
  std::optional<CheatSortingOrder> SortingOrder;
  std::optional<CheatDependencies> Dependencies;
  std::optional<CustomCheatView> CustomView;
  bool Hide = false;
  std::optional<LinkedCheat> Link;
  bool QuickAccess = false;
  std::optional<CheatColorScheme> ColorScheme;
};

struct CheatClassDeclaration {
  std::string TypeName;  ///< the class's simple name, for log lines
  std::optional<CheatClass> Class;  ///< only classes with it are cheat classes
  std::optional<CheatContext> Context;
  std::optional<CheatSortingOrder> SortingOrder;
  bool Hide = false;
  std::optional<CheatColorScheme> ColorScheme;
  std::function<std::shared_ptr<engine::inject::Injectable>()> Create;
  std::vector<CheatMethodDeclaration> Methods;  ///< in declaration order
};

/// The program's cheat-class registrations, in registration order. Each module adds its classes
/// from its type registration at start-up; adding the same table twice keeps the first.
class CheatClassRegistry {
 public:
  static void Add(const CheatClassDeclaration& declaration);
  static const std::vector<const CheatClassDeclaration*>& All();
  /// Tests only: forget every registration.
  static void ClearForTests();
};

// --- Typed method descriptions ---------------------------------------------------------------

template <class T>
constexpr CheatValueType CheatTypeOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, void>) return CheatValueType::None;
  else if constexpr (std::is_same_v<U, bool>) return CheatValueType::Boolean;
  else if constexpr (std::is_same_v<U, char>) return CheatValueType::Char;
  else if constexpr (std::is_same_v<U, int8_t>) return CheatValueType::SByte;
  else if constexpr (std::is_same_v<U, int16_t>) return CheatValueType::Int16;
  else if constexpr (std::is_same_v<U, int32_t>) return CheatValueType::Int32;
  else if constexpr (std::is_same_v<U, int64_t>) return CheatValueType::Int64;
  else if constexpr (std::is_same_v<U, uint8_t>) return CheatValueType::Byte;
  else if constexpr (std::is_same_v<U, uint16_t>) return CheatValueType::UInt16;
  else if constexpr (std::is_same_v<U, uint32_t>) return CheatValueType::UInt32;
  else if constexpr (std::is_same_v<U, uint64_t>) return CheatValueType::UInt64;
  else if constexpr (std::is_same_v<U, float>) return CheatValueType::Single;
  else if constexpr (std::is_same_v<U, double>) return CheatValueType::Double;
  else if constexpr (std::is_same_v<U, std::string>) return CheatValueType::String;
  else if constexpr (std::is_same_v<U, CheatCallback>) return CheatValueType::Callback;
  else if constexpr (std::is_same_v<U, CheatMessageData>) return CheatValueType::Message;
  else if constexpr (std::is_same_v<U, CheatSequence>) return CheatValueType::Sequence;
  else if constexpr (std::is_same_v<U, CheatValue>) return CheatValueType::None;
  else static_assert(sizeof(U) == 0, "a cheat method takes and returns booleans, numbers, text, callbacks, messages or sequences");
}

template <class T>
T CheatValueAs(const CheatValue& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, CheatValue>) return v;
  else if constexpr (std::is_same_v<U, bool>) return std::get<bool>(v.value);
  else if constexpr (std::is_same_v<U, char>) return static_cast<char>(std::get<int64_t>(v.value));
  else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) return static_cast<U>(std::get<int64_t>(v.value));
  else if constexpr (std::is_integral_v<U>) return static_cast<U>(std::get<uint64_t>(v.value));
  else if constexpr (std::is_floating_point_v<U>) return static_cast<U>(std::get<double>(v.value));
  else if constexpr (std::is_same_v<U, std::string>) return std::get<std::string>(v.value);
  else if constexpr (std::is_same_v<U, CheatCallback>) return std::get<CheatCallback>(v.value);
  else if constexpr (std::is_same_v<U, CheatMessageData>) return std::get<CheatMessageData>(v.value);
  else if constexpr (std::is_same_v<U, CheatSequence>) return *std::get<std::shared_ptr<const CheatSequence>>(v.value);
}

/// A parameter's name and optional default (as text), in order.
struct CheatParam {
  std::string Name;
  std::optional<std::string> DefaultValue;
  CheatParam(const char* name) : Name(name) {}  // NOLINT
  CheatParam(std::string name, std::string defaultValue) : Name(std::move(name)), DefaultValue(std::move(defaultValue)) {}
};

template <class C, class R, class... A>
CheatMethodInfo DescribeCheatMethod(R (C::*fn)(A...), std::string name, std::vector<CheatParam> params = {}) {
  CheatMethodInfo info;
  info.Name = std::move(name);
  const CheatValueType types[] = {CheatTypeOf<A>()..., CheatValueType::None};
  for (size_t i = 0; i < sizeof...(A); ++i) {
    CheatParameterInfo p;
    p.Type = types[i];
    if (i < params.size()) {
      p.Name = params[i].Name;
      p.DefaultValue = params[i].DefaultValue;
    } else {
      p.Name = "arg" + std::to_string(i);
    }
    info.Parameters.push_back(std::move(p));
  }
  info.ReturnType = CheatTypeOf<R>();
  info.Invoke = [fn](engine::inject::Injectable& instance, const std::vector<CheatValue>& args) -> CheatValue {
    C& self = static_cast<C&>(instance);
    return [&]<size_t... I>(std::index_sequence<I...>) -> CheatValue {
      if constexpr (std::is_void_v<R>) {
        (self.*fn)(CheatValueAs<std::remove_cvref_t<A>>(args[I])...);
        return {};
      } else {
        return CheatValue((self.*fn)(CheatValueAs<std::remove_cvref_t<A>>(args[I])...));
      }
    }(std::index_sequence_for<A...>{});
  };
  return info;
}

/// Fluent writer of a class's registration table (see the top of this file).
template <class C>
class CheatTable {
 public:
  explicit CheatTable(std::string typeName) {
    _d.TypeName = std::move(typeName);
    _d.Create = [] { return std::static_pointer_cast<engine::inject::Injectable>(std::make_shared<C>()); };
  }

  // Class declarations.
  CheatTable& Class(CheatClass c) { return _d.Class = std::move(c), *this; }
  CheatTable& Context(std::string key) { return _d.Context = CheatContext{std::move(key)}, *this; }
  CheatTable& ClassOrder(int32_t value) { return _d.SortingOrder = CheatSortingOrder{value}, *this; }
  CheatTable& HideClass() { return _d.Hide = true, *this; }
  CheatTable& ClassColors(CheatColorScheme scheme) { return _d.ColorScheme = std::move(scheme), *this; }

  // A method and its declarations.
  template <class R, class... A>
  CheatTable& Method(R (C::*fn)(A...), std::string name, std::vector<CheatParam> params = {}) {
    _d.Methods.push_back(CheatMethodDeclaration{DescribeCheatMethod(fn, std::move(name), std::move(params))});
    return *this;
  }
  CheatTable& Entry(CheatMethod m) { return Last().Entry = std::move(m), *this; }
  CheatTable& Group(CheatGroup g) { return Last().Group = std::move(g), *this; }
  CheatTable& Order(int32_t value) { return Last().SortingOrder = CheatSortingOrder{value}, *this; }
  CheatTable& DependsOn(std::vector<std::string> ids) { return Last().Dependencies = CheatDependencies{std::move(ids)}, *this; }
  CheatTable& CustomView(std::string viewId) { return Last().CustomView = CustomCheatView{std::move(viewId)}, *this; }
  CheatTable& Hide() { return Last().Hide = true, *this; }
  CheatTable& Linked() { return Last().Link = LinkedCheat{}, *this; }
  CheatTable& QuickAccess() { return Last().QuickAccess = true, *this; }
  CheatTable& Colors(CheatColorScheme scheme) { return Last().ColorScheme = std::move(scheme), *this; }

  CheatClassDeclaration Build() { return std::move(_d); }

 private:
  CheatMethodDeclaration& Last() { return _d.Methods.back(); }
  CheatClassDeclaration _d;
};

}  // namespace ZarvoApp::Cheats::Api
