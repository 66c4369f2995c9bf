// TypeFields: how the fields of registered types read and write their JSON values
// (FieldTraits: numbers, strings, vectors, colours, enums, lists, references, assets, records) and
// the builder that lists those fields (TypeRegistry::Builder: Field, Property, Base). Include it
// where types are registered, the <Name>Types.cpp files, and where JSON values are converted by
// hand; the rest needs only engine/data/TypeRegistry.h, which does not read the JSON library.
#pragma once

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// ---- value conversions --------------------------------------------------------------------------

template <class M, class = void>
struct FieldTraits;

namespace detail {
bool ReadFloats(const Json& v, float* out, int n, ReadContext& ctx, const char* what);
Json WriteFloats(const float* v, int n);
Object* ResolveTemplate(const std::string& path, ReadContext& ctx);
std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index type, ReadContext& ctx);
std::shared_ptr<Asset> InlineAsset(const Json& v, ReadContext& ctx);
std::string TypeOfJson(const Json& v);
/// A float as the double with the same shortest text (12.3f is written "12.3", not
/// "12.300000190734863"); it reads back to the same float.
double FloatForJson(float v);
}  // namespace detail

namespace detail {
// Tells the list reader whether a null entry has a meaning. It is true for Ref and shared_ptr,
// where null is an empty reference, and false for values and records.
template <class M> struct IsReference : std::false_type {};
template <class T> struct IsReference<Ref<T>> : std::true_type {};
template <class T> struct IsReference<std::shared_ptr<T>> : std::true_type {};

// The readers and writers below do the work of the templates that follow, once for every type:
// a registration file then compiles only the small part that depends on its own types.
/// Reads a reference: null, a local id (filled in by a fix-up once the file is read), an outside
/// object of a clone, or a template path. `narrow` finds the referenced type in an object (or
/// gives null), `assign` stores the result into the Ref at `ref`.
void ReadReference(const Json& v, void* ref, Object* (*narrow)(Object*), void (*assign)(void* ref, Object*), ReadContext& ctx);
void WriteReference(Json& out, Object* p, WriteContext& ctx);
/// Reads an enum as its number or registered name; false (logged) when it is neither.
bool ReadEnum(const Json& v, std::type_index type, int& out, ReadContext& ctx);
/// An asset by path, an outside asset of a clone or an inline asset into `out` (null for JSON
/// null and for a missing asset); false (logged, `out` kept) for any other value.
bool ReadAsset(const Json& v, std::type_index type, ReadContext& ctx, std::shared_ptr<Asset>& out);
void WriteAsset(Json& out, const std::shared_ptr<Asset>& v, WriteContext& ctx);
}  // namespace detail

/// Numbers (checked against the member's range), strings, booleans (or 0 and 1) and vectors;
/// floats are written in their shortest text (12.3f as 12.3). Defined in TypeFields.cpp.
#define ENGINE_VALUE_TRAIT(T)                                   \
  template <>                                                   \
  struct FieldTraits<T> {                                       \
    static void Read(const Json& v, T& out, ReadContext& ctx);  \
    static void Write(Json& out, const T& v, WriteContext& ctx); \
  };
ENGINE_VALUE_TRAIT(int32_t)
ENGINE_VALUE_TRAIT(int64_t)
ENGINE_VALUE_TRAIT(uint32_t)
ENGINE_VALUE_TRAIT(float)
ENGINE_VALUE_TRAIT(double)
ENGINE_VALUE_TRAIT(std::string)
ENGINE_VALUE_TRAIT(bool)
ENGINE_VALUE_TRAIT(Vector2)
ENGINE_VALUE_TRAIT(Vector3)
ENGINE_VALUE_TRAIT(Vector4)
ENGINE_VALUE_TRAIT(Quaternion)
ENGINE_VALUE_TRAIT(Color)
ENGINE_VALUE_TRAIT(Bounds)
#undef ENGINE_VALUE_TRAIT

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& v, E& out, ReadContext& ctx) {
    int value = 0;
    if (detail::ReadEnum(v, typeid(E), value, ctx)) out = static_cast<E>(value);
  }
  static void Write(Json& out, const E& v, WriteContext&) { out = static_cast<int>(v); }
};

template <class M>
struct FieldTraits<std::vector<M>> {
  // Replaces the list rather than appending to it. A value that is not an array is refused before
  // the clear, so the old contents survive that error.
  static void Read(const Json& v, std::vector<M>& out, ReadContext& ctx) {
    if (!v.is_array()) return ctx.Error("expected a list, got " + detail::TypeOfJson(v));
    out.clear();
    // A null entry is an empty reference in a list of references; in a list of values or
    // records it is damage: it is left out (logged) rather than read as a default entry.
    constexpr bool nullable = detail::IsReference<M>::value;
    size_t count = 0;
    for (const Json& e : v)
      if (nullable || !e.is_null()) ++count;
    out.resize(count);  // sized first: reference fix-ups point into the elements
    // w is the write position and i the read position; they drift apart after a skipped null. For
    // numbers [1, null, 3] count is 2, entry 0 goes to out[0], entry 1 is logged, and entry 2 goes
    // to out[1]. An entry refused by its own reader still takes up its place, with a default
    // value.
    size_t w = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!nullable && v[i].is_null()) {
        ctx.Error("entry " + std::to_string(i) + " is null; it is left out");
        continue;
      }
      FieldTraits<M>::Read(v[i], out[w++], ctx);
    }
  }
  static void Write(Json& out, const std::vector<M>& v, WriteContext& ctx) {
    out = Json::array();
    for (auto& e : v) {
      Json j;
      FieldTraits<M>::Write(j, e, ctx);
      out.push_back(std::move(j));
    }
  }
};

/// References to scene objects and templates.
template <class T>
struct FieldTraits<Ref<T>> {
  static Object* Narrow(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      if (auto* go = dynamic_cast<GameObject*>(o)) return go;
      if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
      return nullptr;
    } else {
      if (auto* t = dynamic_cast<T*>(o)) return t;
      if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
      if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject()->GetComponent<T>();
      return nullptr;
    }
  }
  static void Assign(void* ref, Object* o) { *static_cast<Ref<T>*>(ref) = static_cast<T*>(o); }
  static void Read(const Json& v, Ref<T>& out, ReadContext& ctx) { detail::ReadReference(v, &out, &Narrow, &Assign, ctx); }
  static void Write(Json& out, const Ref<T>& v, WriteContext& ctx) { detail::WriteReference(out, v.get(), ctx); }
};

/// References to assets (configuration assets, sprites, textures).
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Read(const Json& v, std::shared_ptr<T>& out, ReadContext& ctx) {
    std::shared_ptr<Asset> a;
    if (!detail::ReadAsset(v, typeid(T), ctx, a)) return;
    out = std::dynamic_pointer_cast<T>(a);
    if (a && !out) ctx.Error("asset is not of the field's type");
  }
  static void Write(Json& out, const std::shared_ptr<T>& v, WriteContext& ctx) { detail::WriteAsset(out, v, ctx); }
};

/// Plain records registered with TypeRegistry::Struct.
template <class M, class>
struct FieldTraits {
  // The fallback for types with no specialization above, so a field of an unsupported type
  // compiles and is reported as unregistered when read. Keys missing from the JSON leave the
  // matching members of out as they were.
  static void Read(const Json& v, M& out, ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeid(M));
    if (!info) return ctx.Error(std::string("type ") + typeid(M).name() + " is not registered");
    if (!v.is_object()) return ctx.Error("expected an object, got " + detail::TypeOfJson(v));
    std::string outer = ctx.field;
    info->ReadFields(&out, v, ctx);
    ctx.field = outer;
  }
  static void Write(Json& out, const M& v, WriteContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeid(M));
    // An unregistered record is written as an empty object, without an error.
    out = Json::object();
    if (info) info->WriteFields(&v, out, ctx);
  }
};

namespace detail {
// The readers and writers a Builder gives its fields: one function per owner and value type,
// not one closure per field, so a registration file stays cheap to compile.
template <class C, class M>
M C::*MemberOf(const FieldInfo& f) {
  M C::*member;
  std::memcpy(&member, f.member, sizeof member);
  return member;
}
template <class T, class C, class M>
void ReadMember(const FieldInfo& f, void* obj, const Json& v, ReadContext& ctx) {
  FieldTraits<M>::Read(v, static_cast<C&>(*static_cast<T*>(obj)).*MemberOf<C, M>(f), ctx);
}
template <class T, class C, class M>
void WriteMember(const FieldInfo& f, const void* obj, Json& out, WriteContext& ctx) {
  FieldTraits<M>::Write(out, static_cast<const C&>(*static_cast<const T*>(obj)).*MemberOf<C, M>(f), ctx);
}

template <class T, class M>
struct Accessors {
  std::function<M(const T&)> get;
  std::function<void(T&, const M&)> set;
};
template <class T, class M>
void ReadProperty(const FieldInfo& f, void* obj, const Json& v, ReadContext& ctx) {
  // The value is read into a buffer first. References in it are filled in by fix-ups after the
  // whole file is read, so the buffer must outlive this call; the setter then runs after those
  // fix-ups.
  auto access = std::static_pointer_cast<const Accessors<T, M>>(f.accessors);
  auto value = std::make_shared<M>();
  int before = ctx.errors;
  size_t fixupsBefore = ctx.fixups.size();
  FieldTraits<M>::Read(v, *value, ctx);
  if (ctx.errors != before) return;
  T* target = static_cast<T*>(obj);
  if (ctx.fixups.size() == fixupsBefore) access->set(*target, *value);
  else ctx.fixups.push_back([access, target, value] { access->set(*target, *value); });
}
template <class T, class M>
void WriteProperty(const FieldInfo& f, const void* obj, Json& out, WriteContext& ctx) {
  const auto& access = *static_cast<const Accessors<T, M>*>(f.accessors.get());
  FieldTraits<M>::Write(out, access.get(*static_cast<const T*>(obj)), ctx);
}

template <class D, class B>
void* UpCast(void* obj) {
  return static_cast<B*>(static_cast<D*>(obj));
}

/// Appends a data member's field (its pointer's `size` bytes at `member`) to `info`.
void AddField(TypeInfo& info, std::string name, FieldInfo::Reader reader, FieldInfo::Writer writer, std::type_index valueType,
              const void* member, size_t size);
}  // namespace detail

template <class T>
class TypeRegistry::Builder {
 public:
  explicit Builder(TypeInfo& info) : _info(info) {}

  /// A data member of T or of one of its bases.
  template <class M, class C>
  Builder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    static_assert(sizeof member <= sizeof(FieldInfo::member) && std::is_trivially_copyable_v<M C::*>);
    detail::AddField(_info, std::move(name), &detail::ReadMember<T, C, M>, &detail::WriteMember<T, C, M>, typeid(M), &member,
                     sizeof member);
    TypeRegistry::Get().NoteShape<M>();
    return *this;
  }
  /// A value reached through a getter and a setter.
  template <class M>
  Builder& Property(std::string name, std::function<M(const T&)> get, std::function<void(T&, const M&)> set) {
    FieldInfo f;
    f.name = std::move(name);
    f.reader = &detail::ReadProperty<T, M>;
    f.writer = &detail::WriteProperty<T, M>;
    f.valueType = typeid(M);
    f.accessors = std::make_shared<const detail::Accessors<T, M>>(detail::Accessors<T, M>{std::move(get), std::move(set)});
    _info.fields.push_back(std::move(f));
    TypeRegistry::Get().NoteShape<M>();
    return *this;
  }
  /// Takes over the fields of a registered base type (register the base first).
  template <class B>
  Builder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = TypeRegistry::Get().Find(typeid(B));
    ENGINE_ASSERT(base, "Register the base type before the derived one");
    if (!base) return *this;
    std::vector<FieldInfo> inherited = base->fields;
    for (FieldInfo& f : inherited) f.upcasts.insert(f.upcasts.begin(), &detail::UpCast<T, B>);
    _info.fields.insert(_info.fields.begin(), std::make_move_iterator(inherited.begin()), std::make_move_iterator(inherited.end()));
    return *this;
  }

 private:
  TypeInfo& _info;
};

}  // namespace engine
