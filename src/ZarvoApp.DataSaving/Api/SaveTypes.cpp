/*
 * Turns C++ values into save-file JSON and back, driven by one table of codecs and by the member
 * lists in engine::TypeRegistry. Saving a record goes from its codec to WriteRecord, which writes
 * each member as plain JSON and, in explicit mode, passes it through Explicit to gain its type
 * names. Reading runs the other way: Plain checks and strips the names, then the registry fills
 * the object. Both directions build names with TypeName and RecordTypeName, so changing a type's
 * registered name or module makes its older explicit files fail the check.
 */
#include "ZarvoApp.DataSaving/Api/SaveTypes.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace ZarvoApp::DataSaving::Api {

namespace {
// Each codec is its own heap object, so its address stays the same while the table grows; list
// codecs capture such addresses for their elements.
struct Table {
  std::unordered_map<std::type_index, std::unique_ptr<SaveTypeCodec>> codecs;
  std::unordered_map<std::type_index, std::string> modules;
};
Table& table() {
  // A function-local static is built on the first call, so even a registration made during static
  // initialisation finds the table ready.
  static Table t;
  return t;
}
}  // namespace

// A later call replaces the module. Names are assembled on each request, so codecs made before the
// call pick up the new one too.
void SaveTypes::SetModule(std::type_index type, std::string module) { table().modules[type] = std::move(module); }

// Tries plain types, then lists, then registered types, recursing for elements: a list of int32_t
// gives "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib". An unknown type
// gets the object name instead of an error.
std::string SaveTypes::TypeName(std::type_index type) {
  static const std::unordered_map<std::type_index, const char*> plain = {
      {typeid(bool), "System.Boolean, mscorlib"},  {typeid(float), "System.Single, mscorlib"},
      {typeid(double), "System.Double, mscorlib"}, {typeid(int32_t), "System.Int32, mscorlib"},
      {typeid(int64_t), "System.Int64, mscorlib"}, {typeid(uint32_t), "System.UInt32, mscorlib"},
      {typeid(std::string), "System.String, mscorlib"}};
  if (auto p = plain.find(type); p != plain.end()) return p->second;
  if (auto element = engine::TypeRegistry::Get().ListElement(type))
    return "System.Collections.Generic.List`1[[" + TypeName(*element) + "]], mscorlib";
  if (engine::TypeRegistry::Get().Find(type)) return RecordTypeName(type);
  return "System.Object, mscorlib";
}

namespace {
bool IsRecord(std::type_index type) {
  const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
  return info && info->kind == engine::TypeInfo::Kind::Struct;
}
}  // namespace

// The JSON must fit the type's shape to be decorated: a null where a list or record is expected
// comes back unchanged, as do plain values.
OrderedJson SaveTypes::Explicit(std::type_index type, const nlohmann::json& plain) {
  auto& registry = engine::TypeRegistry::Get();
  if (auto element = registry.ListElement(type); element && plain.is_array()) {
    OrderedJson values = OrderedJson::array();
    for (const auto& e : plain) values.push_back(Explicit(*element, e));
    OrderedJson out = OrderedJson::object();
    // OrderedJson keeps insertion order, so setting "$type" first puts it ahead of the values in
    // the file.
    out["$type"] = TypeName(type);
    out["$values"] = std::move(values);
    return out;
  }
  if (IsRecord(type) && plain.is_object()) {
    OrderedJson out = OrderedJson::object();
    out["$type"] = RecordTypeName(type);
    // Only registered members are copied, in registry order; one that is absent from the plain
    // form is left out, not written as null.
    for (const engine::FieldInfo& f : registry.Find(type)->fields)
      if (auto m = plain.find(f.name); m != plain.end()) out[f.name] = Explicit(f.valueType, *m);
    return out;
  }
  return OrderedJson(plain);
}

// On failure the value may be half stripped, so pass a copy that can be discarded. A value of the
// wrong shape is not reported here but left for the read that follows.
bool SaveTypes::Plain(std::type_index type, nlohmann::json& value, std::string& error) {
  auto& registry = engine::TypeRegistry::Get();
  auto checkType = [&](const nlohmann::json& obj, const std::string& expected) {
    auto t = obj.find("$type");
    // A missing "$type" passes, so undecorated data is accepted in explicit mode; one that is
    // present must match exactly, module included.
    if (t == obj.end() || (t->is_string() && t->get<std::string>() == expected)) return true;
    error = "the file describes " + t->dump() + ", not " + expected;
    return false;
  };
  if (auto element = registry.ListElement(type)) {
    if (value.is_object()) {
      if (!checkType(value, TypeName(type))) return false;
      auto v = value.find("$values");
      if (v == value.end()) return error = "a list object without \"$values\"", false;
      // The array goes through a local because v points into value, and assigning to value
      // destroys the object that holds it.
      nlohmann::json values = std::move(*v);
      value = std::move(values);
    }
    if (value.is_array())
      for (auto& e : value)
        if (!Plain(*element, e, error)) return false;
    return true;
  }
  const engine::TypeInfo* info = registry.Find(type);
  if (info && value.is_object()) {
    if (!checkType(value, RecordTypeName(type))) return false;
    value.erase("$type");
    for (const engine::FieldInfo& f : info->fields)
      if (auto m = value.find(f.name); m != value.end())
        if (!Plain(f.valueType, *m, error)) return false;
  }
  return true;
}

namespace {
/// Calls f with a typed pointer of the plain value at `obj`; false for a type that is not one.
template <class F>
bool WithPlain(std::type_index type, F&& f) {
  // The null pointer only carries the static type into the generic lambda and is never
  // dereferenced. The comma makes the result true whatever f did, which is why ReadPlain tracks
  // its own success in ok.
  if (type == typeid(bool)) return f(static_cast<bool*>(nullptr)), true;
  if (type == typeid(int32_t)) return f(static_cast<int32_t*>(nullptr)), true;
  if (type == typeid(int64_t)) return f(static_cast<int64_t*>(nullptr)), true;
  if (type == typeid(uint32_t)) return f(static_cast<uint32_t*>(nullptr)), true;
  if (type == typeid(float)) return f(static_cast<float*>(nullptr)), true;
  if (type == typeid(double)) return f(static_cast<double*>(nullptr)), true;
  if (type == typeid(std::string)) return f(static_cast<std::string*>(nullptr)), true;
  return false;
}
}  // namespace

void SaveTypes::WritePlain(std::type_index type, const void* obj, OrderedJson& out) {
  WithPlain(type, [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    out = *static_cast<const T*>(obj);
  });
}

bool SaveTypes::ReadPlain(std::type_index type, const nlohmann::json& in, void* obj, std::string& error) {
  bool ok = false;
  WithPlain(type, [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    if constexpr (std::is_same_v<T, std::string>) {
      if (!in.is_string()) return void(error = "expected a string, got " + std::string(in.type_name()));
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!in.is_boolean()) return void(error = "expected a boolean, got " + std::string(in.type_name()));
    } else {
      // Integers and floats both count as numbers, so a 3 in the file loads into a double.
      if (!in.is_number()) return void(error = "expected a number, got " + std::string(in.type_name()));
    }
    *static_cast<T*>(obj) = in.get<T>();
    ok = true;
  });
  return ok;
}

// The output is assigned only after every element succeeded, so a failing element leaves it as it
// was. An empty list becomes [] or, explicit, an object with an empty "$values".
bool SaveTypes::WriteList(size_t count, const std::function<bool(size_t, OrderedJson&)>& writeElement, bool isExplicit,
                          const std::string& name, OrderedJson& out, std::string& error) {
  OrderedJson values = OrderedJson::array();
  for (size_t i = 0; i < count; ++i) {
    OrderedJson j;
    if (!writeElement(i, j)) return false;
    values.push_back(std::move(j));
  }
  if (isExplicit) {
    out = OrderedJson::object();
    out["$type"] = name;
    out["$values"] = std::move(values);
  } else {
    out = std::move(values);
  }
  return true;
}

// The shape of the input decides, not a flag, so both list forms are accepted in either mode.
// Elements before a failing one have already been delivered, so the vector codec collects into a
// local list and assigns it only on success.
bool SaveTypes::ReadList(const nlohmann::json& in, const std::string& name, const std::function<void(size_t)>& reserve,
                         const std::function<bool(const nlohmann::json&)>& readElement, std::string& error) {
  const nlohmann::json* values = &in;
  if (in.is_object()) {
    auto t = in.find("$type");
    if (t != in.end() && !(t->is_string() && t->get<std::string>() == name))
      return error = "the file describes " + t->dump() + ", not " + name, false;
    auto v = in.find("$values");
    if (v == in.end()) return error = "a list object without \"$values\"", false;
    values = &*v;
  }
  if (!values->is_array()) return error = "expected a list, got " + std::string(values->type_name()), false;
  reserve(values->size());
  for (const auto& j : *values)
    if (!readElement(j)) return false;
  return true;
}

// Without a module entry, the text before the last dot serves: "A.B.Item" gives "A.B.Item, A.B",
// and a dotless "Item" gives "Item, Item". An unregistered type yields its raw runtime name with
// no module.
std::string SaveTypes::RecordTypeName(std::type_index type) {
  const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
  if (!info) return type.name();
  auto m = table().modules.find(type);
  std::string module;
  if (m != table().modules.end()) {
    module = m->second;
  } else {
    size_t dot = info->fullName.rfind('.');
    module = dot == std::string::npos ? info->fullName : info->fullName.substr(0, dot);
  }
  return info->fullName + ", " + module;
}

const SaveTypeCodec* SaveTypes::Add(SaveTypeCodec codec) {
  auto owned = std::make_unique<SaveTypeCodec>(std::move(codec));
  // Taken before the move, which leaves owned null; it stays valid until this type's entry is
  // replaced.
  const SaveTypeCodec* raw = owned.get();
  // Replacing an entry would leave dangling element pointers in list codecs; a typed codec only
  // ever replaces a registry-built one, which no list codec points at.
  table().codecs[raw->type] = std::move(owned);
  return raw;
}

// Not a pure lookup: the first request for a registered type builds and stores a codec. That codec
// has typed false and no create, so Ensure later replaces and destroys it; don't keep the pointer
// past that.
const SaveTypeCodec* SaveTypes::Find(std::type_index type) {
  auto& codecs = table().codecs;
  if (auto it = codecs.find(type); it != codecs.end()) return it->second.get();
  if (!engine::TypeRegistry::Get().Find(type)) return nullptr;
  SaveTypeCodec c;
  c.type = type;
  c.typeName = [type] { return RecordTypeName(type); };
  c.write = [type](const void* obj, bool isExplicit, OrderedJson& out, std::string& error) {
    return WriteRecord(type, obj, isExplicit, out, error);
  };
  c.read = [type](const nlohmann::json& in, bool isExplicit, void* obj, std::string& error) {
    return ReadRecord(type, in, isExplicit, obj, error);
  };
  return Add(std::move(c));
}

// On false, out may already hold some or all members, so callers must discard it.
bool SaveTypes::WriteRecord(std::type_index type, const void* obj, bool isExplicit, OrderedJson& out, std::string& error) {
  const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
  if (!info) {
    error = std::string("type ") + type.name() + " has no member description (register it with TypeRegistry::Struct)";
    return false;
  }
  out = OrderedJson::object();
  if (isExplicit) out["$type"] = RecordTypeName(type);
  // Members in declaration order, as the type lists them.
  engine::WriteContext ctx;
  for (const engine::FieldInfo& f : info->fields) {
    engine::Json j;
    f.write(obj, j, ctx);
    out[f.name] = isExplicit ? Explicit(f.valueType, j) : OrderedJson(j);
  }
  // The context gathers references across all members, so one check after the loop covers the
  // whole record.
  if (!ctx.externals.empty() || !ctx.externalAssets.empty()) {
    error = "scene object and asset references cannot be saved";
    return false;
  }
  return true;
}

bool SaveTypes::ReadRecord(std::type_index type, const nlohmann::json& in, bool isExplicit, void* obj, std::string& error) {
  const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
  if (!info) {
    error = std::string("type ") + type.name() + " has no member description";
    return false;
  }
  if (!in.is_object()) {
    error = "expected an object of " + info->fullName + ", got " + std::string(in.type_name());
    return false;
  }
  nlohmann::json plain;
  if (isExplicit) {
    // Plain edits in place and the input is const, so explicit mode works on a copy; otherwise the
    // input is read directly.
    plain = in;
    if (!Plain(type, plain, error)) return false;
  }
  engine::ReadContext ctx;
  ctx.file = info->fullName;
  info->ReadFields(obj, isExplicit ? plain : in, ctx);
  ctx.RunFixups();
  // Errors are counted only after the fields and fixups have run, so a false return does not mean
  // obj is untouched; a load reads into a fresh object and drops it on failure.
  if (ctx.errors > 0) {
    error = std::to_string(ctx.errors) + " member(s) of " + info->fullName + " have the wrong kind of value";
    return false;
  }
  return true;
}

}  // namespace ZarvoApp::DataSaving::Api
