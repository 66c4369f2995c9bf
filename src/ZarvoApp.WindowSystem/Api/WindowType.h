// WindowType: identifies a kind of window by the managed-style full name of its component class
// ("Game.Core.Public.UI.SimplePopup"). Log lines print either the full name or the short name
// (the part after the last dot). A component class that is a window declares its names with
// ENGINE_CLASS_NAME("Namespace.With.Dots.ClassName") (engine/core/ClassName.h), and
// WindowTypeOf<T>() turns its kFullName into a WindowType.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace ZarvoApp::WindowSystem::Api {

class WindowType {
 public:
  WindowType() = default;
  explicit WindowType(std::string fullName) : _fullName(std::move(fullName)) {}

  const std::string& FullName() const { return _fullName; }
  /// The class name without its namespace.
  std::string_view Name() const {
    auto dot = _fullName.rfind('.');
    return dot == std::string::npos ? std::string_view(_fullName) : std::string_view(_fullName).substr(dot + 1);
  }
  bool empty() const { return _fullName.empty(); }

  bool operator==(const WindowType&) const = default;
  // Spelled out rather than defaulted: the browser build's libc++ has no <=> for std::string.
  std::strong_ordering operator<=>(const WindowType& other) const { return _fullName.compare(other._fullName) <=> 0; }

 private:
  std::string _fullName;
};

template <class T>
WindowType WindowTypeOf() {
  return WindowType(std::string(T::kFullName));
}

}  // namespace ZarvoApp::WindowSystem::Api
