// JsonFileSaveService: the save service on JSON text files, one per saveable object, at
// <persistent data folder>/<path>.data (compact UTF-8, no byte-order mark).
//
// Stateless apart from its flushing setting; every call works on the file system alone and
// blocks for the file operation. A save replaces the file atomically (temporary file + rename),
// so a failed or interrupted save leaves the previous file as it was. Paths that would leave the
// data folder (absolute, "..", backslash, NUL) are refused, and so are objects holding a number
// that is not finite (JSON has no form for it; it could never be loaded back).
//
// A batch of saves (BeginBatch/EndBatch) is written through a journal: the files' new texts go
// into "save_batch.journal" in the data folder first (atomically, like any save), then each file
// is replaced, then the journal is removed. A journal found later means the game stopped in the
// middle of that: before the first load or save the service writes the journal's files again
// and removes it, so the batch ends up on disk whole. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/core/FileSystem.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZarvoApp::DataSaving::Impl {

class JsonFileSaveService : public Api::ISaveService {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.DataSaving.Impl.JsonFileSaveService")
  static constexpr const char* _extension = ".data";

  /// Flush::Data (the default): the file's bytes reach the disk before the rename, so even a
  /// power loss leaves the old or the new save, never an empty or half-written one. Syncing the
  /// folder too would only keep the newest save across a power loss, which the next save
  /// supersedes anyway. Measured in bench/SaveBench.cpp: the data sync adds ~0.3 ms per save on
  /// the build machine's disk; saves come at most a few times a second.
  explicit JsonFileSaveService(engine::FileSystem::Flush flush = engine::FileSystem::Flush::Data) : _flush(flush) {}

  using Api::ISaveService::Load;
  using Api::ISaveService::Save;

  bool Save(const Api::ISaveable& data) override;
  bool Save(const std::string& path, const void* data, std::type_index type, bool isExplicit) override;
  bool Load(const std::string& path, std::shared_ptr<void>& data, std::type_index type, bool isExplicit) override;
  void BeginBatch() override { ++_batchDepth; }
  bool EndBatch() override;
  bool InBatch() const override { return _batchDepth > 0; }

  /// The full file name of a relative path.
  static std::string FileName(const std::string& path);
  static constexpr const char* JOURNAL_NAME = "save_batch.journal";
  /// The journal of the current data folder.
  static std::string JournalName();

 private:
  /// Completes a batch an earlier run left half-written (once per data folder).
  void FinishInterruptedBatch();
  bool WriteFile(const std::string& path, const std::string& text);

  engine::FileSystem::Flush _flush;
  int _batchDepth = 0;
  std::vector<std::pair<std::string, std::string>> _batch;  ///< path and text, in first-save order
  std::optional<std::string> _checkedFolder;               ///< the data folder whose journal was looked for
};

}  // namespace ZarvoApp::DataSaving::Impl
