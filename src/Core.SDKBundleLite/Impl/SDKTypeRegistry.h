// SDKTypeRegistry: the ordered list of concrete implementations of each of the bundle's base
// types (modules, id tables, mediation units, attribution and analytics adapters, consent
// laws), registered explicitly at start-up in place of run-time type scanning. The order of
// registration is the order the bundle walks them. Registration on the main thread before the
// first core is created; lookups any time after.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ZarvoSDK {

class ModuleTemplate;

template <class Base, class... Args>
struct SDKImplementation {
  std::string fullName;   ///< "ZarvoSDK.AnalyticsModule.AnalyticsModule"
  std::string shortName;  ///< "AnalyticsModule"
  std::function<std::unique_ptr<Base>(Args...)> create;
};

class SDKTypeRegistry {
 public:
  /// Appends Derived to Base's list under the names Derived declares (ENGINE_CLASS_NAME); a
  /// second registration of the same name is ignored.
  template <class Base, class Derived, class... Args>
  static void Register() {
    static_assert(engine::DeclaresOwnClassName<Derived>(), "declare the class's names with ENGINE_CLASS_NAME in its own body");
    const std::string fullName(Derived::kFullName);
    auto& list = Entries<Base, Args...>();
    for (auto& e : list)
      if (e.fullName == fullName) return;
    list.push_back({fullName, std::string(Derived::kShortName),
                    [](Args... args) { return std::unique_ptr<Base>(std::make_unique<Derived>(args...)); }});
  }
  template <class Base, class... Args>
  static const std::vector<SDKImplementation<Base, Args...>>& Implementations() {
    return Entries<Base, Args...>();
  }
  /// Removes every registration of Base (tests that need an empty or different list).
  template <class Base, class... Args>
  static void Clear() {
    Entries<Base, Args...>().clear();
  }

  /// Module types are components: each entry adds one to a given object.
  struct ModuleType {
    std::string fullName;
    std::function<ModuleTemplate*(engine::GameObject&)> addTo;
  };
  template <class Derived>
  static void RegisterModule() {
    static_assert(engine::DeclaresOwnClassName<Derived>(), "declare the class's names with ENGINE_CLASS_NAME in its own body");
    const std::string fullName(Derived::kFullName);
    for (auto& e : Modules())
      if (e.fullName == fullName) return;
    Modules().push_back({fullName, [](engine::GameObject& go) -> ModuleTemplate* { return go.AddComponent<Derived>(); }});
  }
  static std::vector<ModuleType>& Modules() {
    static std::vector<ModuleType> list;
    return list;
  }

 private:
  template <class Base, class... Args>
  static std::vector<SDKImplementation<Base, Args...>>& Entries() {
    static std::vector<SDKImplementation<Base, Args...>> list;
    return list;
  }
};

}  // namespace ZarvoSDK
