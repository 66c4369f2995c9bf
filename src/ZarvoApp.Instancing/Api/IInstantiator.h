// IInstantiator: copies a template object under a parent, by default under the context's view
// object. The typed forms return the copy's component matching the template's. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace ZarvoApp::Instancing::Api {

class IInstantiator {
 public:
  virtual ~IInstantiator() = default;

  /// The default parent (the context view object's placement node).
  virtual engine::Transform* transform() = 0;
  virtual engine::GameObject* Instantiate(engine::GameObject* original, engine::Transform* parent) = 0;
  virtual engine::GameObject* Instantiate(engine::GameObject* original, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, engine::Transform* parent) = 0;
  virtual engine::Component* Instantiate(engine::Component* original, engine::Transform* parent) = 0;
  virtual engine::Component* Instantiate(engine::Component* original, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, engine::Transform* parent) = 0;

  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Component, T>>>
  T* Instantiate(T* original, engine::Transform* parent) {
    return dynamic_cast<T*>(Instantiate(static_cast<engine::Component*>(original), parent));
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Component, T>>>
  T* Instantiate(T* original, const engine::Vector3& position, const engine::Quaternion& rotation,
                 engine::Transform* parent) {
    return dynamic_cast<T*>(Instantiate(static_cast<engine::Component*>(original), position, rotation, parent));
  }
};

}  // namespace ZarvoApp::Instancing::Api
