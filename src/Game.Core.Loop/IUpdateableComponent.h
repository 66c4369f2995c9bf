// IUpdateableComponent: a scene component ticked by GameLoopUpdateManager instead of its own
// per-frame engine call. Register in OnEnable, deregister in OnDisable (the manager keeps plain
// pointers and relies on that pairing). Main thread only.
#pragma once

namespace Game::Core::Public {

class IUpdateableComponent {
 public:
  virtual ~IUpdateableComponent() = default;
  /// `deltaTime`: the last frame's duration in seconds, as the engine reports it (scaled).
  virtual void OnUpdate(float deltaTime) = 0;
};

}  // namespace Game::Core::Public
