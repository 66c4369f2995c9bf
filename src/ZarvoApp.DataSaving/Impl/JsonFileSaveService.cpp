#include "ZarvoApp.DataSaving/Impl/JsonFileSaveService.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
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
  FinishInterruptedBatch();
  // Serialise first: a type that cannot be written never touches the file.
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

  // Then the file name, its folders and the write. The write goes to a temporary file that then replaces the
  // target, so the previous save survives any failure on the way.
  if (!engine::FileSystem::IsSafeRelativePath(path)) {
    engine::Debug::LogError("Couldn't write file " + path + ":" + kUnsafePath);
    return false;
  }
  if (_batchDepth > 0) {
    auto it = std::find_if(_batch.begin(), _batch.end(), [&](const auto& p) { return p.first == path; });
    if (it == _batch.end()) _batch.emplace_back(path, std::move(text));
    else it->second = std::move(text);
    return true;
  }
  return WriteFile(path, text);
}

bool JsonFileSaveService::WriteFile(const std::string& path, const std::string& text) {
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

std::string JsonFileSaveService::JournalName() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / JOURNAL_NAME).string();
}

bool JsonFileSaveService::EndBatch() {
  if (_batchDepth <= 0) return true;
  if (--_batchDepth > 0) return true;
  auto batch = std::move(_batch);
  _batch.clear();
  if (batch.empty()) return true;
  if (batch.size() == 1) return WriteFile(batch.front().first, batch.front().second);

  nlohmann::json journal = nlohmann::json::array();
  for (const auto& [path, text] : batch) journal.push_back({{"path", path}, {"text", text}});
  std::string error;
  const std::string journalName = JournalName();
  const bool journaled = engine::FileSystem::WriteFileAtomic(journalName, journal.dump(), _flush, &error);
  if (!journaled)
    engine::Debug::LogError(std::string(kShortName) + ".EndBatch: couldn't write the journal " + journalName + ": " + error +
                            "; the files are written one by one.");
  bool all = true;
  for (const auto& [path, text] : batch) all = WriteFile(path, text) && all;
  // Even after a failed file the journal goes: replayed at a later start it would put back this
  // batch over whatever the session saves after it.
  std::error_code ec;
  if (journaled && !std::filesystem::remove(journalName, ec) && ec)
    engine::Debug::LogError(std::string(kShortName) + ".EndBatch: couldn't remove the journal " + journalName + ": " + ec.message());
  return all;
}

void JsonFileSaveService::FinishInterruptedBatch() {
  const std::string folder = engine::Application::persistentDataPath();
  if (folder == _checkedFolder) return;
  _checkedFolder = folder;
  const std::string journalName = JournalName();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(journalName, ec)) return;
  std::optional<std::string> text = engine::FileSystem::ReadFile(journalName, engine::FileSystem::kContentFile, nullptr,
                                                                 engine::FileSystem::Links::Refuse);
  std::vector<std::pair<std::string, std::string>> files;
  std::string problem;
  try {
    if (!text) throw std::runtime_error("the file cannot be read");
    const nlohmann::json journal = nlohmann::json::parse(*text);
    if (!journal.is_array()) throw std::runtime_error("not a list of files");
    for (const auto& entry : journal) {
      const std::string path = entry.at("path").get<std::string>();
      if (!engine::FileSystem::IsSafeRelativePath(path)) throw std::runtime_error("unsafe path \"" + path + "\"");
      files.emplace_back(path, entry.at("text").get<std::string>());
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    // Written atomically, a journal is whole or absent; one that does not read is not ours to apply.
    engine::Debug::LogError(std::string(kShortName) + ": the interrupted save batch " + journalName +
                            " cannot be read (" + problem + "); it is set aside.");
    if (text) engine::FileSystem::KeepUnreadableCopy(journalName, *text);
  } else {
    std::string names;
    for (const auto& [path, content] : files) {
      WriteFile(path, content);
      names += (names.empty() ? "" : ", ") + path;
    }
    engine::Debug::LogWarning(std::string(kShortName) + ": finished a save batch the last run left half-written (" +
                              std::to_string(files.size()) + " files: " + names + ").");
  }
  std::filesystem::remove(journalName, ec);
}

bool JsonFileSaveService::Load(const std::string& path, std::shared_ptr<void>& data, std::type_index type, bool isExplicit) {
  FinishInterruptedBatch();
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
