// The non-template parts of the field readers and writers (engine/data/TypeFields.h): the plain
// values, and the work every reference, asset and enum field shares whatever its type.
#include "engine/data/TypeFields.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

/// True when the JSON number fits T (integers exactly, floats without becoming infinite).
template <class T>
bool NumberFits(const Json& v) {
  // The parser stores a non-negative integer as unsigned and a negative one as signed, so each
  // kind gets its own comparison. For int32_t, 3000000000 is checked here against 2147483647 and
  // refused, while -5 goes on to the signed test below.
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    int64_t i = v.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) return i >= 0 && static_cast<uint64_t>(i) <= std::numeric_limits<T>::max();
    else return i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max();
  } else {
    // The comparison is made as a double, before any narrowing: 1e39 is finite here but above
    // float's limit of about 3.4e38, so a float field refuses it.
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
  }
}

template <class T>
auto ForJson(const T& v) {
  if constexpr (std::is_same_v<T, float>) return detail::FloatForJson(v);
  else return v;
}

/// Reads a number or string that passes `ok`, within T's range for numbers.
template <class T>
void ReadSimple(const Json& v, T& out, ReadContext& ctx, bool ok, const char* what) {
  // Both refusals return before the assignment, so a field given a bad value keeps the one it had.
  if (!ok) return ctx.Error(std::string("expected ") + what + ", got " + detail::TypeOfJson(v));
  if constexpr (std::is_arithmetic_v<T>)
    if (!NumberFits<T>(v)) return ctx.Error("number " + v.dump() + " is out of range");
  out = v.get<T>();
}

}  // namespace

// CHECK is pasted into the body of Read and can therefore name its parameter v; WHAT completes the
// message "expected ..., got ...".
#define ENGINE_SIMPLE_TRAIT(T, CHECK, WHAT)                                                                      \
  void FieldTraits<T>::Read(const Json& v, T& out, ReadContext& ctx) { ReadSimple<T>(v, out, ctx, CHECK, WHAT); } \
  void FieldTraits<T>::Write(Json& out, const T& v, WriteContext&) { out = ForJson(v); }
ENGINE_SIMPLE_TRAIT(int32_t, v.is_number_integer(), "an integer")
ENGINE_SIMPLE_TRAIT(int64_t, v.is_number_integer(), "an integer")
ENGINE_SIMPLE_TRAIT(uint32_t, v.is_number_unsigned(), "a non-negative integer")
ENGINE_SIMPLE_TRAIT(float, v.is_number(), "a number")
ENGINE_SIMPLE_TRAIT(double, v.is_number(), "a number")
ENGINE_SIMPLE_TRAIT(std::string, v.is_string(), "a string")
#undef ENGINE_SIMPLE_TRAIT

void FieldTraits<bool>::Read(const Json& v, bool& out, ReadContext& ctx) {
  // Any non-zero integer counts as true, so 2 and -1 do too; 1.0 is a floating-point number to the
  // library and is refused.
  if (v.is_boolean()) out = v.get<bool>();
  else if (v.is_number_integer()) out = v.get<int64_t>() != 0;
  else ctx.Error("expected a boolean, got " + detail::TypeOfJson(v));
}
void FieldTraits<bool>::Write(Json& out, const bool& v, WriteContext&) { out = v; }

// The address of x stands for a run of floats, so these vector traits need x, y, z and w to lie
// one after another in that order.
void FieldTraits<Vector2>::Read(const Json& v, Vector2& o, ReadContext& c) { detail::ReadFloats(v, &o.x, 2, c, "[x, y]"); }
void FieldTraits<Vector2>::Write(Json& out, const Vector2& v, WriteContext&) { out = detail::WriteFloats(&v.x, 2); }
void FieldTraits<Vector3>::Read(const Json& v, Vector3& o, ReadContext& c) { detail::ReadFloats(v, &o.x, 3, c, "[x, y, z]"); }
void FieldTraits<Vector3>::Write(Json& out, const Vector3& v, WriteContext&) { out = detail::WriteFloats(&v.x, 3); }
void FieldTraits<Vector4>::Read(const Json& v, Vector4& o, ReadContext& c) { detail::ReadFloats(v, &o.x, 4, c, "[x, y, z, w]"); }
void FieldTraits<Vector4>::Write(Json& out, const Vector4& v, WriteContext&) { out = detail::WriteFloats(&v.x, 4); }

namespace detail {

void ReadReference(const Json& v, void* ref, Object* (*narrow)(Object*), void (*assign)(void* ref, Object*), ReadContext& ctx) {
  if (v.is_null()) {
    assign(ref, nullptr);
    return;
  }
  if (v.is_number_integer()) {
    int64_t id = v.get<int64_t>();
    ReadContext* c = &ctx;
    std::string where = ctx.object, comp = ctx.component, field = ctx.field;
    // The id may belong to an object that comes later in the file, so the look-up waits for
    // RunFixups. The closure holds the plain addresses of the Ref and the context: neither may
    // move or be destroyed before then. The names are copied because the context will describe
    // another place by that time, and an error must name this one.
    ctx.fixups.push_back([ref, narrow, assign, id, c, where, comp, field] {
      auto it = c->ids.find(id);
      Object* o = it == c->ids.end() ? nullptr : narrow(it->second);
      if (!o) {
        c->object = where;
        c->component = comp;
        c->field = field;
        c->Error("no object of the right type has id " + std::to_string(id));
        return;
      }
      assign(ref, o);
    });
    return;
  }
  if (v.is_object() && v.contains("$ext") && ctx.externals) {
    // The number is the position that WriteReference gave the object in its own externals list, so
    // the reader must be handed that list in the same order.
    size_t i = v["$ext"].get<size_t>();
    if (i < ctx.externals->size()) assign(ref, narrow((*ctx.externals)[i]));
    return;
  }
  if (v.is_string()) {
    Object* o = narrow(ResolveTemplate(v.get<std::string>(), ctx));
    assign(ref, o);
    if (!o) ctx.Error("template '" + v.get<std::string>() + "' has no object of the right type");
    return;
  }
  ctx.Error("expected an id number or a template path, got " + TypeOfJson(v));
}

void WriteReference(Json& out, Object* p, WriteContext& ctx) {
  if (!p) {
    out = nullptr;
    return;
  }
  // A result of 0 means that the object has no id in this tree, so 0 cannot be used as a real id.
  if (int64_t id = ctx.IdOf(p)) {
    out = id;
    return;
  }
  // The size is taken before the push: with two entries already listed, this writes {"$ext": 2}
  // and the object lands at index 2.
  out = Json{{"$ext", ctx.externals.size()}};
  ctx.externals.push_back(p);
}

bool ReadEnum(const Json& v, std::type_index type, int& out, ReadContext& ctx) {
  if (v.is_number_integer()) {
    out = v.get<int>();
    return true;
  }
  if (v.is_string()) {
    // An enum type without registered names gives null here and ends in the same error as an
    // unknown name.
    if (auto* names = TypeRegistry::Get().EnumNames(type))
      for (auto& [n, val] : *names)
        if (n == v.get<std::string>()) {
          out = val;
          return true;
        }
    ctx.Error("unknown enum value '" + v.get<std::string>() + "'");
    return false;
  }
  ctx.Error("expected an enum number or name, got " + TypeOfJson(v));
  return false;
}

bool ReadAsset(const Json& v, std::type_index type, ReadContext& ctx, std::shared_ptr<Asset>& out) {
  // The "$ext" test has to precede the plain object test, since both values are JSON objects and
  // the second would take either for an inline asset.
  if (v.is_null()) out = nullptr;
  else if (v.is_string()) out = LoadAssetForField(v.get<std::string>(), type, ctx);
  else if (v.is_object() && v.contains("$ext") && ctx.externalAssets) {
    size_t i = v["$ext"].get<size_t>();
    out = i < ctx.externalAssets->size() ? (*ctx.externalAssets)[i] : nullptr;
  } else if (v.is_object()) out = InlineAsset(v, ctx);
  else {
    ctx.Error("expected an asset path or an inline asset, got " + TypeOfJson(v));
    return false;
  }
  return true;
}

void WriteAsset(Json& out, const std::shared_ptr<Asset>& v, WriteContext& ctx) {
  if (!v) {
    out = nullptr;
    return;
  }
  // Assets are written as list positions, not as paths, so the result can be read back only
  // together with this context's externalAssets.
  out = Json{{"$ext", ctx.externalAssets.size()}};
  ctx.externalAssets.push_back(v);
}

void AddField(TypeInfo& info, std::string name, FieldInfo::Reader reader, FieldInfo::Writer writer, std::type_index valueType,
              const void* member, size_t size) {
  FieldInfo f;
  f.name = std::move(name);
  f.reader = reader;
  f.writer = writer;
  f.valueType = valueType;
  // Pointers to members differ in type from field to field, so just their bytes are kept; MemberOf
  // copies them back into the right type. The caller must make sure that size fits f.member, as
  // Builder::Field does at compile time.
  std::memcpy(f.member, member, size);
  info.fields.push_back(std::move(f));
}

}  // namespace detail

}  // namespace engine
