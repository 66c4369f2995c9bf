// ISaveService: one JSON file per saveable object under the persistent data folder
// (<data folder>/<path>.data). Failures are logged and reported by the bool result; nothing throws.
//
// C++ has no reflection: a saved type lists its members once with
//   engine::TypeRegistry::Struct<T>().Field("Member", &T::Member) ...
// (or ::AssetType for assets). The service serialises through that description; members missing
// from a file keep the constructor's values, unknown members are ignored. The "$type" value of
// explicit saving is "Full.Type.Name, Module": name the module once with
// SaveTypes::Register<T>("Module") (it defaults to the type's namespace). Loads create a new T,
// so use the typed forms below (they record how to make a T).
// Main thread only.
#pragma once

#include "ZarvoApp.DataSaving/Api/ISaveable.h"
#include "ZarvoApp.DataSaving/Api/SaveTypes.h"

#include <memory>
#include <string>
#include <typeindex>

namespace ZarvoApp::DataSaving::Api {

class ISaveService {
 public:
  virtual ~ISaveService() = default;

  /// Saves under the object's own path and flag.
  virtual bool Save(const ISaveable& data) = 0;
  /// Saves any registered type under `path`. `type` is the object's registered type.
  virtual bool Save(const std::string& path, const void* data, std::type_index type, bool isExplicit) = 0;
  /// Reads the file into a new object; on success `data` is replaced by it (absent for a JSON
  /// null file). On failure `data` is left as it was.
  virtual bool Load(const std::string& path, std::shared_ptr<void>& data, std::type_index type, bool isExplicit) = 0;

  /// Saves made between BeginBatch and the matching EndBatch belong together (a payment and what
  /// it bought): each object is serialised when it is saved, and the outermost EndBatch writes
  /// them all so that a crash at any moment leaves either every one of them on disk or none. The
  /// last save of a path in the batch wins. Batches nest. A service that cannot do this writes
  /// each save at once (the default). Use SaveBatch rather than these two.
  virtual void BeginBatch() {}
  /// False when a save of the batch could not be written (it was logged).
  virtual bool EndBatch() { return true; }
  /// Between BeginBatch and the outermost EndBatch: a saver that puts saves off writes at once
  /// then, so its save joins the batch.
  virtual bool InBatch() const { return false; }

  // ---- typed forms ----
  /// A polymorphic object is saved as its most derived type (a SaveableBase& saves all of it).
  template <class T>
  bool Save(const std::string& path, const T& data, bool isExplicit) {
    if constexpr (std::is_polymorphic_v<T>) {
      return Save(path, dynamic_cast<const void*>(&data), typeid(data), isExplicit);
    } else {
      SaveTypes::Ensure<T>();
      return Save(path, static_cast<const void*>(&data), typeid(T), isExplicit);
    }
  }
  /// Load of T by reference: an absent `data` is first replaced by a fresh T (its path and flag are used).
  template <class T>
  bool Load(std::shared_ptr<T>& data) {
    if (!data) data = std::make_shared<T>();
    return Load(data->GetPath(), data, data->IsExplicitSavingEnabled());
  }
  template <class T>
  bool Load(const std::string& path, std::shared_ptr<T>& data, bool isExplicit) {
    SaveTypes::Ensure<T>();
    std::shared_ptr<void> v = data;
    if (!Load(path, v, typeid(T), isExplicit)) return false;
    data = std::static_pointer_cast<T>(v);
    return true;
  }
  /// Load into a fresh object: the loaded one on success, a fresh default one otherwise.
  template <class T>
  std::shared_ptr<T> Load(bool& success) {
    auto fresh = std::make_shared<T>();
    auto data = fresh;
    success = Load(data);
    return success ? data : fresh;
  }
};

/// Keeps the saves of a scope in one batch of the service (none: nothing happens).
class SaveBatch {
 public:
  explicit SaveBatch(ISaveService* service) : _service(service) {
    if (_service) _service->BeginBatch();
  }
  ~SaveBatch() {
    if (_service) _service->EndBatch();
  }
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

 private:
  ISaveService* _service;
};

}  // namespace ZarvoApp::DataSaving::Api
