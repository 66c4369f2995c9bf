// SDKObject and SDKObjectMap: the loosely typed values that the SDK bundle passes along with
// events and rewarded videos (a text, a number or a flag by name). The map keeps insertion
// order: parameters are logged and sent in the order the caller gave them. Plain values, any
// thread that owns them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace core::api::Runtime::SDKBundle {

/// One value of an event parameter. Texts print as they are, numbers in their shortest form,
/// flags as "True" / "False" (the way the bundle writes booleans in its log lines).
class SDKObject {
 public:
  SDKObject() = default;
  SDKObject(std::string s) : _v(std::move(s)) {}        // NOLINT: implicit on purpose
  SDKObject(const char* s) : _v(std::string(s)) {}      // NOLINT
  SDKObject(bool b) : _v(b) {}                          // NOLINT
  SDKObject(int v) : _v(static_cast<int64_t>(v)) {}     // NOLINT
  SDKObject(int64_t v) : _v(v) {}                       // NOLINT
  SDKObject(double v) : _v(v) {}                        // NOLINT
  bool isNull() const { return std::holds_alternative<std::monostate>(_v); }
  std::string ToText() const;
  bool operator==(const SDKObject&) const = default;

 private:
  std::variant<std::monostate, std::string, bool, int64_t, double> _v;
};

/// A small map that keeps its keys in insertion order. Setting an existing key keeps its place.
template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;
  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (auto& e : entries) Set(e.first, e.second);
  }
  V* Find(const std::string& key) {
    for (auto& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const std::string& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  void Set(const std::string& key, V value) {
    if (V* v = Find(key)) *v = std::move(value);
    else _entries.emplace_back(key, std::move(value));
  }
  bool Erase(const std::string& key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->first == key) {
        _entries.erase(it);
        return true;
      }
    return false;
  }
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void clear() { _entries.clear(); }
  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> _entries;
};

using SDKObjectMap = OrderedMap<SDKObject>;
using SDKStringMap = OrderedMap<std::string>;

inline std::string SDKObject::ToText() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      std::string s = std::to_string(d);
      while (s.size() > 1 && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    }
  };
  return std::visit(Visitor{}, _v);
}

}  // namespace core::api::Runtime::SDKBundle
