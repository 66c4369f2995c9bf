/*
 * Keeps the process-wide table of registered types and uses it to turn JSON into objects and back.
 * Types are added first and then found by full name, short name or C++ type; a type's field list
 * drives ReadFields and WriteFields, which hand each value to its reader or writer. The
 * ReadContext passed along carries the current place for messages, the error count, and the
 * fix-ups that RunFixups performs once everything has been read. The conversions for floats,
 * colours, rotations, bounds and inline assets are here too, and a per-thread switch decides how
 * floats are written.
 */
#include "engine/data/TypeFields.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/data/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Builds the place from the outside in and puts the colon before the first part that is present:
// "a.json: object 'Counter' component 'Timer' field 'speed': ...", or "a.json: field 'speed': ..."
// when only the field is known.
std::string Where(const ReadContext& c, const std::string& what) {
  std::string msg = c.file;
  if (!c.object.empty()) msg += ": object '" + c.object + "'";
  if (!c.component.empty()) msg += (c.object.empty() ? ": component '" : " component '") + c.component + "'";
  if (!c.field.empty()) msg += (c.object.empty() && c.component.empty() ? ": field '" : " field '") + c.field + "'";
  return msg + ": " + what;
}
}  // namespace

namespace {
/// "line L, column C: " of byte `at` (0-based) of `text`.
std::string Place(std::string_view text, size_t at) {
  at = std::min(at, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": ";
}

/// The library's message without its "[json.exception....] " prefix (and, for a syntax error,
/// without the place it repeats after "parse error ...: ").
std::string Reason(const Json::exception& e) {
  std::string what = e.what();
  if (auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
    what = what.substr(close + 2);
  if (auto colon = what.find(": "); colon != std::string::npos && what.rfind("parse error", 0) == 0) what = what.substr(colon + 2);
  return what;
}
}  // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string* error) {
  try {
    // The parse_error handler has to stand before the general one, because it is derived from
    // Json::exception and would otherwise never be reached.
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // e.byte counts from 1.
    if (error) *error = Place(text, e.byte > 0 ? e.byte - 1 : 0) + Reason(e);
    return std::nullopt;
  } catch (const Json::exception& e) {
    // A number too large for a double ("number overflow parsing '1e999'"): the library gives no
    // place, so the number's own text is looked up.
    if (error) {
      std::string what = Reason(e);
      size_t at = std::string_view::npos;
      if (auto open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open)
        at = text.find(what.substr(open + 1, close - open - 1));
      *error = (at != std::string_view::npos ? Place(text, at) : std::string()) + what +
               " (a number must be finite, at most 1.8e308 in size)";
    }
    return std::nullopt;
  }
}

void ReadContext::Error(const std::string& what) {
  // The count is more than a statistic: ReadProperty compares it before and after reading a value
  // and skips the setter if it grew. Warning leaves it alone, so a warning never blocks a value.
  ++errors;
  Debug::LogError(Where(*this, what));
}

void ReadContext::Warning(const std::string& what) { Debug::LogWarning(Where(*this, what)); }

void ReadContext::WarnUnknownKeys(const Json& obj, const TypeInfo* info, std::initializer_list<std::string_view> known) {
  if (!warnUnknownKeys || !obj.is_object()) return;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    // Keys in `known` are those the caller reads itself, such as "$type"; the others must match a
    // field name exactly. With a null info, only `known` counts.
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    if (info && std::any_of(info->fields.begin(), info->fields.end(), [&](const FieldInfo& f) { return f.name == key; }))
      continue;
    Warning("unknown key '" + key + "' is ignored");
  }
}

void ReadContext::RunFixups() {
  // The list is moved out first, so a fix-up that queues another one does not disturb this loop;
  // the new one stays in fixups for a later call. They run in the order they were queued, which
  // ReadProperty needs: its setter is queued after the references inside its value.
  auto list = std::move(fixups);
  fixups.clear();
  for (auto& f : list) f();
}

void TypeInfo::ReadFields(void* target, const Json& obj, ReadContext& ctx) const {
  // Records and inline assets are checked here; components, transforms and assets also carry
  // the loader's own keys, so their readers check them with those.
  if (kind == Kind::Struct) ctx.WarnUnknownKeys(obj, this, {});
  // The registered order decides, not the order of keys in the file, so setters run in a
  // predictable sequence. A field without a key is not touched and keeps its present value.
  for (const FieldInfo& f : fields) {
    auto it = obj.find(f.name);
    if (it == obj.end()) continue;
    std::string outer = ctx.field;
    // Nested records build up a dotted path: field "speed" inside "stats" is reported as
    // "stats.speed". The outer name is put back after each field so that the next one does not
    // extend it.
    ctx.field = outer.empty() ? f.name : outer + "." + f.name;
    f.read(target, *it, ctx);
    ctx.field = outer;
  }
}

void TypeInfo::WriteFields(const void* target, Json& out, WriteContext& ctx) const {
  for (const FieldInfo& f : fields) {
    Json j;
    f.write(target, j, ctx);
    out[f.name] = std::move(j);
  }
}

TypeRegistry& TypeRegistry::Get() {
  // Built on the first call, so registration code that runs during static initialisation finds it
  // ready.
  static TypeRegistry r;
  return r;
}

TypeInfo& TypeRegistry::Add(std::string fullName, std::type_index type, TypeInfo::Kind kind) {
  if (auto it = _byName.find(fullName); it != _byName.end()) {
    // Registering again (tests call the registration functions repeatedly): start afresh.
    TypeInfo& info = *it->second;
    // The same TypeInfo object is reused, so pointers to it stay valid, but its fields must be
    // registered again.
    info.fields.clear();
    info.kind = kind;
    if (info.type != type) {
      // The name now stands for another type: look-ups by type must find the new one.
      if (auto old = _byType.find(info.type); old != _byType.end() && old->second == &info) _byType.erase(old);
      info.type = type;
      info.createComponent = nullptr;
      info.createAsset = nullptr;
    }
    _byType[type] = &info;
    return info;
  }
  auto info = std::make_unique<TypeInfo>();
  info->kind = kind;
  info->fullName = fullName;
  // "Game.UI.Counter" gets the short name "Counter"; a name without a dot is its own short name.
  auto dot = fullName.rfind('.');
  info->shortName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
  info->type = type;
  TypeInfo* raw = info.get();
  _types.push_back(std::move(info));
  _byName[fullName] = raw;
  // Several types may share a short name, so all of them are listed and Find decides. The maps
  // hold plain pointers; the owner is _types.
  _byShort[raw->shortName].push_back(raw);
  _byType[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  if (auto it = _byName.find(std::string(name)); it != _byName.end()) return it->second;
  // A short name works only while it is unique: with "A.Button" and "B.Button" registered,
  // "Button" finds nothing rather than one of the two by chance.
  if (auto it = _byShort.find(std::string(name)); it != _byShort.end() && it->second.size() == 1) return it->second[0];
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

// typeid of the reference gives the object's actual class, and the match is exact: an unregistered
// class derived from a registered one gives null.
const TypeInfo* TypeRegistry::FindFor(const Object& o) const { return Find(std::type_index(typeid(o))); }

const std::vector<std::pair<std::string, int>>* TypeRegistry::EnumNames(std::type_index type) const {
  auto it = _enums.find(type);
  return it == _enums.end() ? nullptr : &it->second;
}

std::optional<std::type_index> TypeRegistry::ListElement(std::type_index list) const {
  auto it = _listElements.find(list);
  if (it == _listElements.end()) return std::nullopt;
  return it->second;
}

// ---- value conversions ---------------------------------------------------------------------------

namespace detail {

namespace {
thread_local bool t_exactFloats = false;
}  // namespace

// Remembering the outer value lets these scopes nest: when an inner one ends, the flag stays set
// until the outermost is gone. The flag is per thread, so writing on other threads is unaffected.
ExactFloats::ExactFloats() : _outer(t_exactFloats) { t_exactFloats = true; }
ExactFloats::~ExactFloats() { t_exactFloats = _outer; }

double FloatForJson(float v) {
  // Infinity and NaN have no decimal digits to shorten, and exact mode wants the widened value
  // itself, so both skip the trip through text.
  if (!std::isfinite(v) || t_exactFloats) return static_cast<double>(v);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  return std::strtod(Str::ToString(v).c_str(), nullptr);  // no floating-point to_chars in the browser build
#else
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back to v
  // to_chars does not end its text with a zero, so the string is cut at r.ptr before strtod reads
  // it.
  return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
#endif
}

std::string TypeOfJson(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    default: return "something else";
  }
}

bool ReadFloats(const Json& v, float* out, int n, ReadContext& ctx, const char* what) {
  if (!v.is_array() || static_cast<int>(v.size()) != n) {
    ctx.Error(std::string("expected ") + what + ", got " + TypeOfJson(v));
    return false;
  }
  // All elements are checked before the first is stored, so [1, "a", 3] leaves `out` entirely as
  // it was instead of half filled.
  for (int i = 0; i < n; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) {
      ctx.Error(std::string("expected ") + what + " of numbers");
      return false;
    }
  }
  for (int i = 0; i < n; ++i) out[i] = v[static_cast<size_t>(i)].get<float>();
  return true;
}

Json WriteFloats(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(FloatForJson(v[i]));
  return a;
}

Object* ResolveTemplate(const std::string& path, ReadContext& ctx) {
  // The cycle test comes before the load, so a template that includes itself is reported with its
  // chain and is not loaded from here.
  if (std::string cycle = Resources::TemplateCycle(path); !cycle.empty()) {
    ctx.Error("template chain " + cycle + " includes itself; the reference stays empty");
    return nullptr;
  }
  GameObject* go = Resources::LoadTemplate(path);
  if (!go) ctx.Error("template '" + path + "' not found");
  return go;
}

std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index type, ReadContext& ctx) {
  auto a = Resources::LoadAsset(path, type);
  if (!a) ctx.Error("asset '" + path + "' not found");
  return a;
}

std::shared_ptr<Asset> InlineAsset(const Json& v, ReadContext& ctx) {
  auto t = v.find("$type");
  if (t == v.end() || !t->is_string()) {
    ctx.Error("inline asset without \"$type\"");
    return nullptr;
  }
  const TypeInfo* info = TypeRegistry::Get().Find(t->get<std::string>());
  // A registered type without createAsset, such as a component, is refused here in the same way as
  // an unknown name.
  if (!info || !info->createAsset) {
    ctx.Error("unknown asset type '" + t->get<std::string>() + "'");
    return nullptr;
  }
  auto a = info->createAsset();
  ctx.WarnUnknownKeys(v, info, {"$type"});
  std::string outer = ctx.field;
  // The field readers cast the void pointer straight back to the registered type, so toVoid must
  // supply the address of that type's object, not just of its Asset part.
  info->ReadFields(info->toVoid(a.get()), v, ctx);
  ctx.field = outer;
  // References given by id are still waiting in ctx.fixups at this point, so OnAfterLoad cannot
  // count on them being filled in.
  a->OnAfterLoad();
  return a;
}

}  // namespace detail

void FieldTraits<Quaternion>::Read(const Json& v, Quaternion& o, ReadContext& c) {
  // The length picks the form: four numbers are the quaternion's own components, and anything else
  // is treated as Euler degrees, whose reader reports a wrong shape. Write uses the four-number
  // form, so a round trip involves no angle conversion.
  if (v.is_array() && v.size() == 4) {
    float q[4];
    if (detail::ReadFloats(v, q, 4, c, "[x, y, z, w]")) o = Quaternion::FromXYZW(q[0], q[1], q[2], q[3]);
    return;
  }
  float e[3];
  if (detail::ReadFloats(v, e, 3, c, "Euler degrees [x, y, z]")) o = Quaternion::Euler(e[0], e[1], e[2]);
}

void FieldTraits<Quaternion>::Write(Json& out, const Quaternion& v, WriteContext&) {
  out = Json::array({detail::FloatForJson(v.x), detail::FloatForJson(v.y), detail::FloatForJson(v.z), detail::FloatForJson(v.w)});
}

void FieldTraits<Color>::Read(const Json& v, Color& o, ReadContext& c) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // Alpha starts at 255, so "#FF8000" is opaque. With nine characters the last pair is read from
    // offset 7: "#FF800080" gives 255, 128, 0 and alpha 128.
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
        std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3 &&
        (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &a) == 1)) {
      o = Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
      return;
    }
    return c.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + s + "'");
  }
  // List components go into the Color as they are, on a scale where 1 is full, unlike the 0 to 255
  // bytes of the text form. Three of them imply an alpha of 1.
  if (v.is_array() && v.size() == 3) {
    float f[3];
    if (detail::ReadFloats(v, f, 3, c, "[r, g, b]")) o = Color(f[0], f[1], f[2], 1.0f);
    return;
  }
  float f[4];
  if (detail::ReadFloats(v, f, 4, c, "[r, g, b, a]")) o = Color(f[0], f[1], f[2], f[3]);
}

void FieldTraits<Color>::Write(Json& out, const Color& v, WriteContext&) { out = Json::array({detail::FloatForJson(v.r), detail::FloatForJson(v.g), detail::FloatForJson(v.b), detail::FloatForJson(v.a)});
}

void FieldTraits<Bounds>::Read(const Json& v, Bounds& o, ReadContext& c) {
  if (!v.is_object()) return c.Error("expected {\"center\": [...], \"size\": [...]}, got " + detail::TypeOfJson(v));
  // A missing key takes the default-constructed vector, not the field's earlier value, because the
  // whole Bounds is replaced at the end.
  Vector3 center, size;
  if (v.contains("center")) detail::ReadFloats(v["center"], &center.x, 3, c, "[x, y, z]");
  if (v.contains("size")) detail::ReadFloats(v["size"], &size.x, 3, c, "[x, y, z]");
  o = Bounds(center, size);
}

void FieldTraits<Bounds>::Write(Json& out, const Bounds& v, WriteContext&) {
  // size() returns its result by value, so a local is needed before the address of x can be passed
  // on.
  Vector3 s = v.size();
  out = Json{{"center", detail::WriteFloats(&v.center.x, 3)}, {"size", detail::WriteFloats(&s.x, 3)}};
}

}  // namespace engine
