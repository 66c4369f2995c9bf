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

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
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
}  // namespace detail

namespace detail {
/// A float as the double with the same shortest text (12.3f is written "12.3", not
/// "12.300000190734863"); it reads back to the same float. Other values as they are.
double FloatForJson(float v);
template <class T>
auto ForJson(const T& v) {
  if constexpr (std::is_same_v<T, float>) return FloatForJson(v);
  else return v;
}

template <class M> struct IsReference : std::false_type {};
template <class T> struct IsReference<Ref<T>> : std::true_type {};
template <class T> struct IsReference<std::shared_ptr<T>> : std::true_type {};

/// True when the JSON number fits T (integers exactly, floats without becoming infinite).
template <class T>
bool NumberFits(const Json& v) {
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    int64_t i = v.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) return i >= 0 && static_cast<uint64_t>(i) <= std::numeric_limits<T>::max();
    else return i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max();
  } else {
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
  }
}
}  // namespace detail

#define ENGINE_SIMPLE_TRAIT(T, CHECK, WHAT)                                           \
  template <>                                                                         \
  struct FieldTraits<T> {                                                             \
    static void Read(const Json& v, T& out, ReadContext& ctx) {                      \
      if (!(CHECK)) return ctx.Error(std::string("expected ") + WHAT + ", got " + detail::TypeOfJson(v)); \
      if constexpr (std::is_arithmetic_v<T>)                                          \
        if (!detail::NumberFits<T>(v)) return ctx.Error("number " + v.dump() + " is out of range"); \
      out = v.get<T>();                                                               \
    }                                                                                 \
    static void Write(Json& out, const T& v, WriteContext&) { out = detail::ForJson(v); } \
  };
ENGINE_SIMPLE_TRAIT(int32_t, v.is_number_integer(), "an integer")
ENGINE_SIMPLE_TRAIT(int64_t, v.is_number_integer(), "an integer")
ENGINE_SIMPLE_TRAIT(uint32_t, v.is_number_unsigned(), "a non-negative integer")
ENGINE_SIMPLE_TRAIT(float, v.is_number(), "a number")
ENGINE_SIMPLE_TRAIT(double, v.is_number(), "a number")
ENGINE_SIMPLE_TRAIT(std::string, v.is_string(), "a string")
#undef ENGINE_SIMPLE_TRAIT

template <>
struct FieldTraits<bool> {
  static void Read(const Json& v, bool& out, ReadContext& ctx) {
    if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer()) out = v.get<int64_t>() != 0;
    else ctx.Error("expected a boolean, got " + detail::TypeOfJson(v));
  }
  static void Write(Json& out, const bool& v, WriteContext&) { out = v; }
};

template <> struct FieldTraits<Vector2> {
  static void Read(const Json& v, Vector2& o, ReadContext& c) { detail::ReadFloats(v, &o.x, 2, c, "[x, y]"); }
  static void Write(Json& out, const Vector2& v, WriteContext&) { out = detail::WriteFloats(&v.x, 2); }
};
template <> struct FieldTraits<Vector3> {
  static void Read(const Json& v, Vector3& o, ReadContext& c) { detail::ReadFloats(v, &o.x, 3, c, "[x, y, z]"); }
  static void Write(Json& out, const Vector3& v, WriteContext&) { out = detail::WriteFloats(&v.x, 3); }
};
template <> struct FieldTraits<Vector4> {
  static void Read(const Json& v, Vector4& o, ReadContext& c) { detail::ReadFloats(v, &o.x, 4, c, "[x, y, z, w]"); }
  static void Write(Json& out, const Vector4& v, WriteContext&) { out = detail::WriteFloats(&v.x, 4); }
};
template <> struct FieldTraits<Quaternion> {
  static void Read(const Json& v, Quaternion& o, ReadContext& c);
  static void Write(Json& out, const Quaternion& v, WriteContext&);
};
template <> struct FieldTraits<Color> {
  static void Read(const Json& v, Color& o, ReadContext& c);
  static void Write(Json& out, const Color& v, WriteContext&);
};
template <> struct FieldTraits<Bounds> {
  static void Read(const Json& v, Bounds& o, ReadContext& c);
  static void Write(Json& out, const Bounds& v, WriteContext&);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& v, E& out, ReadContext& ctx) {
    if (v.is_number_integer()) {
      out = static_cast<E>(v.get<int>());
      return;
    }
    if (v.is_string()) {
      if (auto* names = TypeRegistry::Get().EnumNames(typeid(E)))
        for (auto& [n, val] : *names)
          if (n == v.get<std::string>()) {
            out = static_cast<E>(val);
            return;
          }
      return ctx.Error("unknown enum value '" + v.get<std::string>() + "'");
    }
    ctx.Error("expected an enum number or name, got " + detail::TypeOfJson(v));
  }
  static void Write(Json& out, const E& v, WriteContext&) { out = static_cast<int>(v); }
};

template <class M>
struct FieldTraits<std::vector<M>> {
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
  static void Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (v.is_number_integer()) {
      int64_t id = v.get<int64_t>();
      Ref<T>* target = &out;
      ReadContext* c = &ctx;
      std::string where = ctx.object, comp = ctx.component, field = ctx.field;
      ctx.fixups.push_back([target, id, c, where, comp, field] {
        auto it = c->ids.find(id);
        Object* o = it == c->ids.end() ? nullptr : Narrow(it->second);
        if (!o) {
          c->object = where;
          c->component = comp;
          c->field = field;
          c->Error("no object of the right type has id " + std::to_string(id));
          return;
        }
        *target = static_cast<T*>(o);
      });
      return;
    }
    if (v.is_object() && v.contains("$ext") && ctx.externals) {
      size_t i = v["$ext"].get<size_t>();
      if (i < ctx.externals->size()) out = static_cast<T*>(Narrow((*ctx.externals)[i]));
      return;
    }
    if (v.is_string()) {
      out = static_cast<T*>(Narrow(detail::ResolveTemplate(v.get<std::string>(), ctx)));
      if (!out) ctx.Error("template '" + v.get<std::string>() + "' has no object of the right type");
      return;
    }
    ctx.Error("expected an id number or a template path, got " + detail::TypeOfJson(v));
  }
  static void Write(Json& out, const Ref<T>& v, WriteContext& ctx) {
    T* p = v.get();
    if (!p) {
      out = nullptr;
      return;
    }
    if (int64_t id = ctx.IdOf(p)) {
      out = id;
      return;
    }
    out = Json{{"$ext", ctx.externals.size()}};
    ctx.externals.push_back(p);
  }
};

/// References to assets (configuration assets, sprites, textures).
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Read(const Json& v, std::shared_ptr<T>& out, ReadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    std::shared_ptr<Asset> a;
    if (v.is_string()) a = detail::LoadAssetForField(v.get<std::string>(), typeid(T), ctx);
    else if (v.is_object() && v.contains("$ext") && ctx.externalAssets) {
      size_t i = v["$ext"].get<size_t>();
      if (i < ctx.externalAssets->size()) a = (*ctx.externalAssets)[i];
    } else if (v.is_object()) a = detail::InlineAsset(v, ctx);
    else return ctx.Error("expected an asset path or an inline asset, got " + detail::TypeOfJson(v));
    if (!a) {
      out = nullptr;
      return;
    }
    out = std::dynamic_pointer_cast<T>(a);
    if (!out) ctx.Error("asset is not of the field's type");
  }
  static void Write(Json& out, const std::shared_ptr<T>& v, WriteContext& ctx) {
    if (!v) {
      out = nullptr;
      return;
    }
    out = Json{{"$ext", ctx.externalAssets.size()}};
    ctx.externalAssets.push_back(v);
  }
};

/// Plain records registered with TypeRegistry::Struct.
template <class M, class>
struct FieldTraits {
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
    FieldInfo f;
    f.name = std::move(name);
    f.reader = &detail::ReadMember<T, C, M>;
    f.writer = &detail::WriteMember<T, C, M>;
    f.valueType = typeid(M);
    std::memcpy(f.member, &member, sizeof member);
    _info.fields.push_back(std::move(f));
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
