// GameLoopUpdateManager: the game scene's one per-frame loop for characters and bubbles.
//
// One live manager per run: a second one removes its own component when created (its object
// stays). Instance reads as absent once the manager is destroyed. Each frame walks the list by
// index, reading its size before every call:
//   - a component registered during the walk is ticked in the same frame;
//   - a component deregistered during the walk shifts the later ones down one place, so the one
//     right after it misses this frame's tick;
//   - order is registration order.
// Registration ignores duplicates (linear search); the walk never copies the list.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "Game.Core.Loop/IUpdateableComponent.h"
#include "engine/core/Component.h"

#include <vector>

namespace Game::Core::Public {

class GameLoopUpdateManager : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.GameLoopUpdateManager")
  /// The live manager, or absent. Not cleared on destruction (the Ref reads absent by itself).
  static inline engine::Ref<GameLoopUpdateManager> Instance;

  void RegisterUpdateableComponent(IUpdateableComponent* component);
  /// A component not in the list is ignored.
  void DeregisterUpdateableComponent(IUpdateableComponent* component);

  size_t count() const { return _components.size(); }

  void Awake() override;
  void Update() override;

 private:
  std::vector<IUpdateableComponent*> _components;
};

}  // namespace Game::Core::Public
