/*
 * Reuses a single coin emitter for successive purchases: the watch reports one, and Burst moves
 * the emitter above the bought object and plays it.
 */
#include "Snackora.Guidance/Impl/PurchaseFlourish.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Snackora::Guidance {

void PurchaseFlourish::ExtendedStart() {
  engine::GameObject* go = engine::GameObject::Create("PurchaseCoins");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Keeps coins from bursting before the first purchase.
  ps->playOnAwake = false;
  ps->burstCount = _coins;
  ps->startSpeed = 6.0f;
  ps->startSize = 0.4f;
  ps->endSizeScale = 0.6f;
  ps->startLifetime = 1.3f;
  ps->gravityModifier = 1.0f;
  ps->startColor = engine::Color(1.0f, 0.82f, 0.2f, 1.0f);
  // Zero alpha makes the coins fade out as they age.
  ps->endColor = engine::Color(1.0f, 0.62f, 0.1f, 0.0f);
  _burst = engine::Ref<engine::ParticleSystem>(ps);
  _watch.Start([this](::Upgrades::UpgradableMediator& m) { Burst(m); });
}

void PurchaseFlourish::OnDestroy() {
  // Unsubscribes before the emitter goes. The emitter sits on its own object, so it has to be
  // destroyed explicitly.
  _watch.Stop();
  if (_burst) engine::Object::Destroy(_burst->gameObject());
  ExtendedView::OnDestroy();
}

void PurchaseFlourish::Burst(::Upgrades::UpgradableMediator& bought) {
  if (!_burst) return;
  _burst->transform()->set_position(bought.transform()->position() + engine::Vector3(0.0f, _height, 0.0f));
  _burst->Play();
  ++_bursts;
  engine::Debug::Log(std::string(kShortName) + ".Burst: coins from " + bought.gameObject()->name());
}

}  // namespace Snackora::Guidance
