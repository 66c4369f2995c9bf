/*
 * Fills in the parent when the caller gives none and leaves the copying itself to the engine, for
 * objects and components alike.
 */
#include "ZarvoApp.Instancing/Impl/DefaultInstantiator.h"

#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"

namespace ZarvoApp::Instancing::Impl {

// The cache is filled only once a context view is present, so an earlier call returns null and a
// later one tries again.
engine::Transform* DefaultInstantiator::transform() {
  if (!_cachedTransform && ContextView) _cachedTransform = ContextView->transform();
  return _cachedTransform.get();
}

engine::GameObject* DefaultInstantiator::Instantiate(engine::GameObject* original, engine::Transform* parent) {
  return engine::Instantiate(original, parent ? parent : transform());
}

engine::GameObject* DefaultInstantiator::Instantiate(engine::GameObject* original, const engine::Vector3& position,
                                                     const engine::Quaternion& rotation, engine::Transform* parent) {
  return engine::Instantiate(original, position, rotation, parent ? parent : transform());
}

// Works on the base component type because a virtual method cannot be a template; the interface's
// typed forms call this one and cast the copy back to the caller's type.
engine::Component* DefaultInstantiator::Instantiate(engine::Component* original, engine::Transform* parent) {
  return engine::Instantiate<engine::Component>(original, parent ? parent : transform());
}

engine::Component* DefaultInstantiator::Instantiate(engine::Component* original, const engine::Vector3& position,
                                                    const engine::Quaternion& rotation, engine::Transform* parent) {
  return engine::Instantiate<engine::Component>(original, position, rotation, parent ? parent : transform());
}

}  // namespace ZarvoApp::Instancing::Impl
