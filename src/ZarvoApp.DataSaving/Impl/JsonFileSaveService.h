// JsonFileSaveService: the save service on JSON text files, one per saveable object, at
// <persistent data folder>/<path>.data (compact UTF-8, no byte-order mark).
//
// Stateless apart from its flushing setting; every call works on the file system alone and
// blocks for the file operation. A save replaces the file atomically (temporary file + rename),
// so a failed or interrupted save leaves the previous file as it was. Paths that would leave the
// data folder (absolute, "..", backslash, NUL) are refused. Main thread only.
#pragma once

#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/core/FileSystem.h"

namespace ZarvoApp::DataSaving::Impl {

class JsonFileSaveService : public Api::ISaveService {
 public:
  static constexpr const char* FULL_NAME = "ZarvoApp.DataSaving.Impl.JsonFileSaveService";
  static constexpr const char* _extension = ".data";

  /// Flush::None: the rename keeps the file whole across a crash of the game; a power loss right
  /// after a save may lose that save (the previous one stays). That is the trade the game makes
  /// for saves on every currency change (see bench/SaveBench.cpp for the cost of the others).
  explicit JsonFileSaveService(engine::FileSystem::Flush flush = engine::FileSystem::Flush::None) : _flush(flush) {}

  using Api::ISaveService::Load;
  using Api::ISaveService::Save;

  bool Save(const Api::ISaveable& data) override;
  bool Save(const std::string& path, const void* data, std::type_index type, bool isExplicit) override;
  bool Load(const std::string& path, std::shared_ptr<void>& data, std::type_index type, bool isExplicit) override;

  /// The full file name of a relative path.
  static std::string FileName(const std::string& path);

 private:
  engine::FileSystem::Flush _flush;
};

}  // namespace ZarvoApp::DataSaving::Impl
