#include "ZarvoApp.DataSaving/Api/SaveTypes.h"

#include <unordered_map>

namespace ZarvoApp::DataSaving::Api {

namespace {
struct Table {
  std::unordered_map<std::type_index, std::unique_ptr<SaveTypeCodec>> codecs;
  std::unordered_map<std::type_index, std::string> modules;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

void SaveTypes::SetModule(std::type_index type, std::string module) { table().modules[type] = std::move(module); }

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
  const SaveTypeCodec* raw = owned.get();
  // Replacing an entry would leave dangling element pointers in list codecs; a typed codec only
  // ever replaces a registry-built one, which no list codec points at.
  table().codecs[raw->type] = std::move(owned);
  return raw;
}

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
    out[f.name] = OrderedJson(j);
  }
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
  if (isExplicit) {
    auto t = in.find("$type");
    std::string expected = RecordTypeName(type);
    if (t != in.end() && !(t->is_string() && t->get<std::string>() == expected)) {
      error = "the file describes " + t->dump() + ", not " + expected;
      return false;
    }
  }
  engine::ReadContext ctx;
  ctx.file = info->fullName;
  info->ReadFields(obj, in, ctx);
  ctx.RunFixups();
  if (ctx.errors > 0) {
    error = std::to_string(ctx.errors) + " member(s) of " + info->fullName + " have the wrong kind of value";
    return false;
  }
  return true;
}

}  // namespace ZarvoApp::DataSaving::Api
