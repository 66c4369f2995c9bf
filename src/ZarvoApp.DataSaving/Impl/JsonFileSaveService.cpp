#include "ZarvoApp.DataSaving/Impl/JsonFileSaveService.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace ZarvoApp::DataSaving::Impl {

namespace {
constexpr const char* kUnsafePath = "the path must stay inside the data folder (relative, no \"..\", no backslash)";

// JSON has no form for NaN or infinity (the writer would put null there, which no load accepts
// back): finds the first such number and names where it sits ("Amount", "Items[2].Count").
bool FindNonFinite(const Api::OrderedJson& json, const std::string& where, std::string& found) {
  if (json.is_number_float()) {
    if (std::isfinite(json.get<double>())) return false;
    found = where.empty() ? "the value" : where;
    return true;
  }
  if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it)
      if (FindNonFinite(it.value(), where.empty() ? it.key() : where + "." + it.key(), found)) return true;
  } else if (json.is_array()) {
    for (size_t i = 0; i < json.size(); ++i)
      if (FindNonFinite(json[i], where + "[" + std::to_string(i) + "]", found)) return true;
  }
  return false;
}

}  // namespace

std::string JsonFileSaveService::FileName(const std::string& path) {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / (path + _extension)).string();
}

bool JsonFileSaveService::Save(const Api::ISaveable& data) {
  return Save(data.GetPath(), dynamic_cast<const void*>(&data), typeid(data), data.IsExplicitSavingEnabled());
}

bool JsonFileSaveService::Save(const std::string& path, const void* data, std::type_index type, bool isExplicit) {
  // 1-2. Serialise first: a type that cannot be written never touches the file.
  std::string text;
  try {
    const Api::SaveTypeCodec* codec = Api::SaveTypes::Find(type);
    std::string error;
    Api::OrderedJson json;
    if (!data) {
      json = nullptr;
    } else if (!codec) {
      error = std::string("type ") + type.name() + " has no member description";
    } else {
      codec->write(data, isExplicit, json, error);
    }
    std::string notFinite;
    if (error.empty() && FindNonFinite(json, "", notFinite)) error = notFinite + " is not a finite number";
    if (!error.empty()) {
      engine::Debug::LogError("Couldn't serialize file " + path + ":" + error);
      return false;
    }
    text = json.dump();  // compact; invalid UTF-8 in a string throws here
  } catch (const std::exception& e) {
    engine::Debug::LogError("Couldn't serialize file " + path + ":" + e.what());
    return false;
  }

  // 3-6. File name, folders, write. The write goes to a temporary file that then replaces the
  // target, so the previous save survives any failure on the way.
  if (!engine::FileSystem::IsSafeRelativePath(path)) {
    engine::Debug::LogError("Couldn't write file " + path + ":" + kUnsafePath);
    return false;
  }
  std::string fileName;
  std::string error;
  try {
    fileName = FileName(path);
    if (engine::FileSystem::WriteFileAtomic(fileName, text, _flush, &error)) {
      engine::Debug::Log("File saved to: " + fileName);
      return true;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::Debug::LogError("Couldn't write file " + path + ":" + error);
  return false;
}

bool JsonFileSaveService::Load(const std::string& path, std::shared_ptr<void>& data, std::type_index type, bool isExplicit) {
  std::string fileName = FileName(path);
  auto fail = [&](const std::string& message) {
    engine::Debug::LogError("Couldn't load and parse: " + fileName + ":\n" + message);
    return false;
  };
  if (!engine::FileSystem::IsSafeRelativePath(path)) return fail(kUnsafePath);

  // Regular files only (a device or FIFO would never end or never start), of a save's size, and
  // not through a link out of the data folder.
  std::string why;
  std::optional<std::string> text =
      engine::FileSystem::ReadFile(fileName, engine::FileSystem::kSaveFile, &why, engine::FileSystem::Links::Refuse);
  if (!text && why == engine::FileSystem::kMissing) {
    engine::Debug::Log("File doesn't exists: " + fileName);
    return false;
  }
  if (!text) return fail("the file cannot be read: " + why);
  // Such a file would be replaced by the record's next save, taking what progress it still
  // holds with it: a copy stays beside it.
  auto unreadable = [&](const std::string& message) {
    fail(message);
    std::string error;
    if (auto copy = engine::FileSystem::KeepUnreadableCopy(fileName, *text, &error))
      engine::Debug::LogWarning(std::string(kShortName) + ".Load: kept a copy of the unreadable file as " + copy->string() + ".");
    else
      engine::Debug::LogError(std::string(kShortName) + ".Load: couldn't keep a copy of the unreadable file: " + error);
    return false;
  };

  try {
    nlohmann::json json = nlohmann::json::parse(*text);
    if (json.is_null()) {
      data = nullptr;
      return true;
    }
    const Api::SaveTypeCodec* codec = Api::SaveTypes::Find(type);
    if (!codec || !codec->create) return fail(std::string("type ") + type.name() + " cannot be created for loading");
    std::shared_ptr<void> fresh = codec->create();
    std::string error;
    if (!codec->read(json, isExplicit, fresh.get(), error)) return unreadable(error);
    data = std::move(fresh);
    return true;
  } catch (const std::exception& e) {
    return unreadable(e.what());
  }
}

}  // namespace ZarvoApp::DataSaving::Impl
