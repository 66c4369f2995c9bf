#include "Game.Core.Loop/GameLoopUpdateManager.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Game::Core::Public {

void GameLoopUpdateManager::Awake() {
  if (Instance && Instance.get() != this) {
    // A second manager: only this component goes, the scene object stays.
    set_enabled(false);
    Destroy(this);
    return;
  }
  Instance = this;
}

void GameLoopUpdateManager::RegisterUpdateableComponent(IUpdateableComponent* component) {
  if (!component) return;
  if (std::find(_components.begin(), _components.end(), component) != _components.end()) return;
  _components.push_back(component);
}

void GameLoopUpdateManager::DeregisterUpdateableComponent(IUpdateableComponent* component) {
  auto it = std::find(_components.begin(), _components.end(), component);
  if (it != _components.end()) _components.erase(it);
}

void GameLoopUpdateManager::Update() {
  const float deltaTime = engine::Time::deltaTime();
  // The size is read again before every call: see the header for what that means for
  // registrations and removals during the walk.
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnUpdate(deltaTime);
}

}  // namespace Game::Core::Public
