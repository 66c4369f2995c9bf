// SaveTypes: how the save service turns one C++ type into JSON and back.
//
// Records describe their members once with engine::TypeRegistry::Struct (or Component/AssetType);
// this table adds what the file format needs beyond that: a factory (a load always creates a new
// object) and the module name of the "$type" value ("Namespace.Type, Module"). Lists
// (std::vector) and plain values get their codec from the element type. The typed forms of
// ISaveService fill the table on first use; a module names its types' module in its registration
// function, SaveTypes::Register<T>("Module.Name"), and nowhere else (no constant on the record). The codecs do their JSON
// work out of line (SaveTypes.cpp), so this header names JSON only by its forward declaration.
// Main thread only.
#pragma once

#include "engine/data/TypeRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
  /// A plain value (one of the types of detail::IsSavedPlain) of `type`.
  static void WritePlain(std::type_index type, const void* obj, OrderedJson& out);
  static bool ReadPlain(std::type_index type, const nlohmann::json& in, void* obj, std::string& error);
  /// A list of `count` elements written by writeElement(i, out), as an array or, explicit, as
  /// {"$type": name, "$values": [...]}.
  static bool WriteList(size_t count, const std::function<bool(size_t, OrderedJson&)>& writeElement, bool isExplicit,
                        const std::string& name, OrderedJson& out, std::string& error);
  /// Reads an array (or the explicit object of `name`): reserve(size), then readElement for each.
  static bool ReadList(const nlohmann::json& in, const std::string& name, const std::function<void(size_t)>& reserve,
                       const std::function<bool(const nlohmann::json&)>& readElement, std::string& error);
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
/// The plain values a save file holds, the serialiser's Boolean, Int32, Int64, UInt32, Single,
/// Double and String (SaveTypes::WritePlain and ReadPlain know these).
template <class T>
constexpr bool IsSavedPlain = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                              std::is_same_v<T, uint32_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                              std::is_same_v<T, std::string>;

}  // namespace detail

template <class T>
SaveTypeCodec SaveTypes::Make() {
  SaveTypeCodec c;
  c.type = typeid(T);
  c.typed = true;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    c.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };

  if constexpr (detail::IsPlainValue<T>) {
    static_assert(detail::IsSavedPlain<T>, "a save file holds bool, int32_t, int64_t, uint32_t, float, double and std::string");
    c.typeName = [] { return std::string(); };
    c.write = [](const void* obj, bool, OrderedJson& out, std::string&) {
      WritePlain(typeid(T), obj, out);
      return true;
    };
    c.read = [](const nlohmann::json& in, bool, void* obj, std::string& error) { return ReadPlain(typeid(T), in, obj, error); };
  } else if constexpr (detail::IsVector<T>::value) {
    using E = typename T::value_type;
    const SaveTypeCodec* element = Ensure<E>();
    c.typeName = [element] {
      std::string e = element->typeName();
      if (e.empty()) e = TypeName(typeid(E));
      return "System.Collections.Generic.List`1[[" + e + "]], mscorlib";
    };
    c.write = [element, name = c.typeName](const void* obj, bool isExplicit, OrderedJson& out, std::string& error) {
      const T& list = *static_cast<const T*>(obj);
      return WriteList(
          list.size(),
          [&](size_t i, OrderedJson& j) {
            const E& e = list[i];
            return element->write(&e, isExplicit, j, error);
          },
          isExplicit, name(), out, error);
    };
    c.read = [element, name = c.typeName](const nlohmann::json& in, bool isExplicit, void* obj, std::string& error) {
      T out;
      bool ok = ReadList(
          in, name(), [&](size_t n) { out.reserve(n); },
          [&](const nlohmann::json& j) {
            E e{};
            if (!element->read(j, isExplicit, &e, error)) return false;
            out.push_back(std::move(e));
            return true;
          },
          error);
      if (ok) *static_cast<T*>(obj) = std::move(out);
      return ok;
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
