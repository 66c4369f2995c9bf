// Type descriptions: every component, asset and plain record type that scenes, templates or
// assets mention registers once with its full name, a factory and its editor-set fields. The
// scene loader, Instantiate (which clones through JSON) and any inspector all work from here.
//
//   TypeRegistry::Component<Spinner>().Field("speed", &Spinner::speed);
//
// The builder that lists the fields, and how each kind of value reads and writes its JSON, are in
// engine/data/TypeFields.h: the registration files (<Name>Types.cpp) include that one. This header
// names JSON only by its forward declaration, so the many files that look types up (the loader,
// the save service, the window loader) do not read the JSON library.
//
// Field values in JSON: numbers, booleans, strings; vectors and colours as arrays
// ([x, y, z], [r, g, b, a]) or colours as "#RRGGBB[AA]"; rotations as Euler degrees [x, y, z];
// enums as their number or registered name; lists as arrays; records as objects; references
// to objects of the same file as their local "id" number, to templates as a resource path
// string; asset references as a resource path string or an inline object with "$type".
// Registration happens at start-up on the main thread (RegisterEngineTypes and the modules'
// own registration functions); lookups any time after.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;

/// Parses JSON text; on a syntax error returns nothing and sets `error` to where and what, as
/// "line 3, column 14: syntax error while parsing object key - ...".
std::optional<Json> ParseJsonText(std::string_view text, std::string* error);

/// State of one file being read: local ids, deferred reference fix-ups and where errors point.
struct ReadContext {
  std::string file;       ///< resource path of the file
  std::string object;     ///< object being read
  std::string component;  ///< component type being read
  std::string field;      ///< field being read
  std::unordered_map<int64_t, Object*> ids;
  std::vector<std::function<void()>> fixups;
  const std::vector<Object*>* externals = nullptr;                    ///< clone: objects outside the copied tree
  const std::vector<std::shared_ptr<Asset>>* externalAssets = nullptr;  ///< clone: assets by index
  int errors = 0;
  /// Scenes, templates and assets are written by hand: a key no field reads is most likely a
  /// misspelt field, so those files warn about it. Save files keep members they do not know
  /// quietly (an older or newer version of the game wrote them), so they leave this off.
  bool warnUnknownKeys = false;

  /// Logs "<file>: object '<o>' component '<c>' field '<f>': <what>" and counts it.
  void Error(const std::string& what);
  /// The same place and form as Error, as a warning; not counted.
  void Warning(const std::string& what);
  /// Warns about each key of `obj` that is neither a field of `info` nor one of `known`.
  void WarnUnknownKeys(const Json& obj, const struct TypeInfo* info, std::initializer_list<std::string_view> known);
  void RunFixups();
};

/// State of one tree being written (Instantiate): local ids of what is inside, and the table of
/// what is outside (kept by identity).
struct WriteContext {
  std::unordered_map<const Object*, int64_t> ids;
  std::vector<Object*> externals;
  std::vector<std::shared_ptr<Asset>> externalAssets;
  int64_t IdOf(const Object* o) const {
    auto it = ids.find(o);
    return it == ids.end() ? 0 : it->second;
  }
};

namespace detail {
/// While one lives (on this thread), floats are written as their exact value instead of the
/// double of their shortest text: for a copy that is read back at once (Instantiate), where
/// no one sees the text. Nests.
class ExactFloats {
 public:
  ExactFloats();
  ~ExactFloats();
  ExactFloats(const ExactFloats&) = delete;
  ExactFloats& operator=(const ExactFloats&) = delete;

 private:
  bool _outer;
};
}  // namespace detail

/// One registered field. Its reader and writer are plain functions shared by every field of the
/// same owner and value type (TypeRegistry::Builder makes them); they find what they work on in
/// the field itself: the data member's pointer, or a property's getter and setter. A field taken
/// over from a base type keeps the base's reader and the up-casts from the registered type to it.
struct FieldInfo {
  using Reader = void (*)(const FieldInfo& field, void* obj, const Json& value, ReadContext& ctx);
  using Writer = void (*)(const FieldInfo& field, const void* obj, Json& out, WriteContext& ctx);
  /// From a pointer to a derived type to its base (the pointer may move).
  using UpCast = void* (*)(void* obj);

  std::string name;
  Reader reader = nullptr;
  Writer writer = nullptr;
  /// The member's C++ type, for writers that name types (lists: TypeRegistry::ListElement).
  std::type_index valueType = typeid(void);
  /// A data member's pointer (`M C::*`), byte for byte.
  alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)] = {};
  /// A property's getter and setter.
  std::shared_ptr<const void> accessors;
  /// Registered type first, down to the type that declared the field.
  std::vector<UpCast> upcasts;

  /// Reads `value` into the field of `obj`, an object of the registered type.
  void read(void* obj, const Json& value, ReadContext& ctx) const { reader(*this, Declaring(obj), value, ctx); }
  void write(const void* obj, Json& out, WriteContext& ctx) const {
    // The casts only move the pointer; nothing is written through it.
    writer(*this, Declaring(const_cast<void*>(obj)), out, ctx);
  }

 private:
  void* Declaring(void* obj) const {
    for (UpCast cast : upcasts) obj = cast(obj);
    return obj;
  }
};

struct TypeInfo {
  enum class Kind { Component, Asset, Struct };
  Kind kind = Kind::Component;
  std::string fullName;
  std::string shortName;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  bool isTransform = false;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::shared_ptr<Asset>()> createAsset;
  std::function<void*(Object*)> toVoid;  ///< Object* -> pointer to the registered type

  /// Reads every field present in `obj`; absent ones keep their constructor values.
  void ReadFields(void* target, const Json& obj, ReadContext& ctx) const;
  void WriteFields(const void* target, Json& out, WriteContext& ctx) const;
};

class TypeRegistry {
 public:
  /// Lists a type's fields (engine/data/TypeFields.h).
  template <class T> class Builder;

  static TypeRegistry& Get();

  /// Registers T under the name its ENGINE_CLASS_NAME declares (engine/core/ClassName.h); there
  /// is no other way to name a type here.
  template <class T>
  static Builder<T> Component() {
    static_assert(std::is_base_of_v<engine::Component, T>);
    TypeInfo& info = Get().Add(OwnName<T>(), typeid(T), TypeInfo::Kind::Component);
    info.createComponent = [] { return std::unique_ptr<engine::Component>(new T()); };
    info.toVoid = [](Object* o) -> void* { return static_cast<T*>(static_cast<engine::Component*>(o)); };
    info.isTransform = std::is_base_of_v<Transform, T>;
    return Builder<T>(info);
  }
  template <class T>
  static Builder<T> AssetType() {
    static_assert(std::is_base_of_v<engine::Asset, T>);
    TypeInfo& info = Get().Add(OwnName<T>(), typeid(T), TypeInfo::Kind::Asset);
    if constexpr (!std::is_abstract_v<T>) info.createAsset = [] { return std::shared_ptr<engine::Asset>(std::make_shared<T>()); };
    info.toVoid = [](Object* o) -> void* { return static_cast<T*>(static_cast<engine::Asset*>(o)); };
    return Builder<T>(info);
  }
  template <class T>
  static Builder<T> Struct() {
    TypeInfo& info = Get().Add(OwnName<T>(), typeid(T), TypeInfo::Kind::Struct);
    return Builder<T>(info);
  }
  template <class E>
  static void Enum(std::vector<std::pair<std::string, int>> names) {
    Get()._enums[typeid(E)] = std::move(names);
  }

  /// By full name, or by short name when only one type has it.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type) const;
  /// The element type of a std::vector type that appears as a member of a registered type.
  std::optional<std::type_index> ListElement(std::type_index list) const;
  /// Records the element type of std::vector M (and of the lists inside it).
  template <class M>
  void NoteShape();
  /// Full name of the most derived registered type of `o`, or empty.
  const TypeInfo* FindFor(const Object& o) const;

 private:
  template <class T>
  static std::string OwnName() {
    static_assert(DeclaresOwnClassName<T>(), "declare the class's names with ENGINE_CLASS_NAME in its own body");
    return std::string(T::kFullName);
  }
  TypeInfo& Add(std::string fullName, std::type_index type, TypeInfo::Kind kind);
  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::unordered_map<std::string, TypeInfo*> _byName;
  std::unordered_map<std::string, std::vector<TypeInfo*>> _byShort;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> _enums;
  std::unordered_map<std::type_index, std::type_index> _listElements;
};

namespace detail {
template <class M> struct IsList : std::false_type {};
template <class E> struct IsList<std::vector<E>> : std::true_type {};
}  // namespace detail

template <class M>
void TypeRegistry::NoteShape() {
  if constexpr (detail::IsList<M>::value) {
    using E = typename M::value_type;
    _listElements.emplace(typeid(M), typeid(E));
    NoteShape<E>();
  }
}

/// Registers the data layer's descriptions of the core's types (Transform). RegisterEngineTypes
/// (engine/EngineTypes.h) calls it with every layer's registration.
void RegisterDataTypes();

}  // namespace engine
