// SaveTypes: how the save service turns one C++ type into JSON and back.
//
// Records describe their members once with engine::TypeRegistry::Struct (or Component/AssetType);
// this table adds what the file format needs beyond that: a factory (a load always creates a new
// object) and the module name of the "$type" value ("Namespace.Type, Module"). Lists
// (std::vector) and plain values get their codec from the element type. The typed forms of
// ISaveService fill the table on first use; a module names its types' module once with
// SaveTypes::Register<T>("Module.Name") in its registration function.
// Main thread only.
#pragma once

#include "engine/data/TypeRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZarvoApp::DataSaving::Api {

using OrderedJson = nlohmann::ordered_json;

/// One type's way into and out of a save file. Every function reports failure by false and a
/// message; none throws.
struct SaveTypeCodec {
  std::type_index type = typeid(void);
  bool typed = false;  ///< made from the C++ type (not only from the type registry)
  /// The "$type" value; empty for plain values, which carry no type name.
  std::function<std::string()> typeName;
  /// Absent for types that cannot be created without arguments.
  std::function<std::shared_ptr<void>()> create;
  std::function<bool(const void* obj, bool isExplicit, OrderedJson& out, std::string& error)> write;
  /// Reads into an object made by `create`; members missing from `in` keep their values.
  std::function<bool(const nlohmann::json& in, bool isExplicit, void* obj, std::string& error)> read;
};

class SaveTypes {
 public:
  /// Names the module of T's "$type" value and makes sure T has a codec.
  template <class T>
  static void Register(std::string module) {
    SetModule(typeid(T), std::move(module));
    Ensure<T>();
  }
  static void SetModule(std::type_index type, std::string module);
  /// "Namespace.Type, Module" of a registered record (module defaults to the namespace).
  static std::string RecordTypeName(std::type_index type);
  /// The "$type" value of any member type: records as above, lists as the serialiser's generic
  /// list of their element's name, plain values by their runtime names.
  static std::string TypeName(std::type_index type);
  /// The explicit form of a member written plainly: records and lists inside get their "$type"
  /// (lists become {"$type", "$values"}), recursively.
  static OrderedJson Explicit(std::type_index type, const nlohmann::json& plain);
  /// The reverse, in place: checks every "$type" that is present and strips the decoration.
  static bool Plain(std::type_index type, nlohmann::json& value, std::string& error);

  /// The codec of T, made on first use.
  template <class T>
  static const SaveTypeCodec* Ensure();
  /// The codec of a type made earlier, or a record codec built from the type registry (such a
  /// codec can save but not create: loads need the typed forms). Null when nothing is known.
  static const SaveTypeCodec* Find(std::type_index type);

  // ---- building blocks of the codecs ----
  static bool WriteRecord(std::type_index type, const void* obj, bool isExplicit, OrderedJson& out, std::string& error);
  static bool ReadRecord(std::type_index type, const nlohmann::json& in, bool isExplicit, void* obj, std::string& error);
  static const SaveTypeCodec* Add(SaveTypeCodec codec);

 private:
  template <class T>
  static SaveTypeCodec Make();
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
constexpr bool IsPlainValue = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

}  // namespace detail

template <class T>
SaveTypeCodec SaveTypes::Make() {
  SaveTypeCodec c;
  c.type = typeid(T);
  c.typed = true;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    c.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };

  if constexpr (detail::IsPlainValue<T>) {
    c.typeName = [] { return std::string(); };
    c.write = [](const void* obj, bool, OrderedJson& out, std::string&) {
      out = *static_cast<const T*>(obj);
      return true;
    };
    c.read = [](const nlohmann::json& in, bool, void* obj, std::string& error) {
      if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return error = "expected a string, got " + std::string(in.type_name()), false;
      } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return error = "expected a boolean, got " + std::string(in.type_name()), false;
      } else {
        if (!in.is_number()) return error = "expected a number, got " + std::string(in.type_name()), false;
      }
      *static_cast<T*>(obj) = in.get<T>();
      return true;
    };
  } else if constexpr (detail::IsVector<T>::value) {
    using E = typename T::value_type;
    const SaveTypeCodec* element = Ensure<E>();
    c.typeName = [element] {
      std::string e = element->typeName();
      if (e.empty()) e = TypeName(typeid(E));
      return "System.Collections.Generic.List`1[[" + e + "]], mscorlib";
    };
    c.write = [element, name = c.typeName](const void* obj, bool isExplicit, OrderedJson& out, std::string& error) {
      OrderedJson values = OrderedJson::array();
      for (const E& e : *static_cast<const T*>(obj)) {
        OrderedJson j;
        if (!element->write(&e, isExplicit, j, error)) return false;
        values.push_back(std::move(j));
      }
      if (isExplicit) {
        out = OrderedJson::object();
        out["$type"] = name();
        out["$values"] = std::move(values);
      } else {
        out = std::move(values);
      }
      return true;
    };
    c.read = [element, name = c.typeName](const nlohmann::json& in, bool isExplicit, void* obj, std::string& error) {
      const nlohmann::json* values = &in;
      if (in.is_object()) {
        auto t = in.find("$type");
        if (t != in.end() && !(t->is_string() && t->get<std::string>() == name()))
          return error = "the file describes " + t->dump() + ", not " + name(), false;
        auto v = in.find("$values");
        if (v == in.end()) return error = "a list object without \"$values\"", false;
        values = &*v;
      }
      if (!values->is_array()) return error = "expected a list, got " + std::string(values->type_name()), false;
      T out;
      out.reserve(values->size());
      for (const auto& j : *values) {
        E e{};
        if (!element->read(j, isExplicit, &e, error)) return false;
        out.push_back(std::move(e));
      }
      *static_cast<T*>(obj) = std::move(out);
      return true;
    };
  } else {
    c.typeName = [] { return RecordTypeName(typeid(T)); };
    c.write = [](const void* obj, bool isExplicit, OrderedJson& out, std::string& error) {
      return WriteRecord(typeid(T), obj, isExplicit, out, error);
    };
    c.read = [](const nlohmann::json& in, bool isExplicit, void* obj, std::string& error) {
      return ReadRecord(typeid(T), in, isExplicit, obj, error);
    };
  }
  return c;
}

template <class T>
const SaveTypeCodec* SaveTypes::Ensure() {
  if (const SaveTypeCodec* known = Find(typeid(T)); known && known->typed) return known;
  return Add(Make<T>());
}

}  // namespace ZarvoApp::DataSaving::Api
