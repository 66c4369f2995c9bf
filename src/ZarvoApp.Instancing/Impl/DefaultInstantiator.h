// DefaultInstantiator: copies templates under the given parent, or under the context view
// object when the parent is absent. That default parent is looked up on first use and cached.
// Bound by no context of the game; a framework utility for modules that want it.
#pragma once

#include "ZarvoApp.Instancing/Api/IInstantiator.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::Instancing::Impl {

class DefaultInstantiator : public Api::IInstantiator, public engine::inject::Injectable {
 public:
  engine::inject::Inject<engine::GameObject> ContextView{this, engine::inject::ContextKeys::CONTEXT_VIEW};

  using Api::IInstantiator::Instantiate;

  engine::Transform* transform() override;
  engine::GameObject* Instantiate(engine::GameObject* original, engine::Transform* parent) override;
  engine::GameObject* Instantiate(engine::GameObject* original, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, engine::Transform* parent) override;
  engine::Component* Instantiate(engine::Component* original, engine::Transform* parent) override;
  engine::Component* Instantiate(engine::Component* original, const engine::Vector3& position,
                                 const engine::Quaternion& rotation, engine::Transform* parent) override;

 private:
  engine::Ref<engine::Transform> _cachedTransform;
};

}  // namespace ZarvoApp::Instancing::Impl
