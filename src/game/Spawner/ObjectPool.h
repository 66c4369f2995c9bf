// Pools of scene objects made from templates (the customers), and the spawners that keep a number
// of them active. TemplatesCollection and ObjectPool are configuration assets; an inline pool in
// a scene belongs to that scene's field. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Spawner {

class TemplatesCollection : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("Spawner.TemplatesCollection")
  /// Entries whose template file is missing stay empty (the loader logs them) and are skipped.
  std::vector<engine::Ref<engine::GameObject>> _templates;

  int32_t Count() const { return static_cast<int32_t>(_templates.size()); }
  engine::GameObject* GetObject(int32_t index) const;
  /// A template chosen uniformly among the present ones, or nullptr.
  engine::GameObject* GetRandom() const;
};

class ObjectPool : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("Spawner.ObjectPool")

  std::shared_ptr<TemplatesCollection> _templates;
  int32_t _size = 1;  ///< [Limit: 0 to kMaxSize]; more is made as kMaxSize (logged)
  /// The most copies one pool makes: each is a whole character, and a million held the start.
  static constexpr int32_t kMaxSize = 2000;
  std::vector<engine::Ref<engine::GameObject>> _poolObjects;
  bool _isCreated = false;

  /// Makes `_size` inactive copies of random templates under `parent` (once; a pool whose
  /// objects went with an earlier scene is made again).
  void Create(engine::Transform* parent = nullptr);
  /// Activates and returns the first inactive pooled object, or nullptr when all are in use.
  engine::GameObject* GetObject();
  engine::GameObject* GetRandomTemplate() const;
  int32_t GetActiveObjectsCount() const;
};

}  // namespace Spawner
