// Customer: a walking guest. At its first start it builds its state machine (ten patrol points
// and a home point drawn once), then registers with the scene's ShopManager, which sets its
// first state; it queues, buys, eats at a free seat or takes a bag, may visit the bathroom, walks
// home and deactivates itself. Each reactivation (by a spawner) registers it with the shop again.
// Ticked by GameLoopUpdateManager while active.
//
// The body may come from a look placed under it at run time: the animator is the first one
// below the customer, and descendants named "Tray" and "BurgerPack" replace the editor-set
// props. Main thread only.
#pragma once

#include "Game.Core.Loop/IUpdateableComponent.h"
#include "Snackora.AI/Api/Cafe.h"
#include "Snackora.AI/Api/CharacterStateContext.h"
#include "Snackora.AI/Api/ICustomer.h"
#include "Snackora.AI/Api/InteractionManager.h"
#include "Snackora.AI/Api/Shop.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>

namespace AI {

class Customer : public engine::Component, public Game::Core::Public::IUpdateableComponent, public ICustomer {
 public:
  ENGINE_CLASS_NAME("AI.Customer")

  // ---- editor-set ----
  engine::Ref<engine::GameObject> _tray;
  engine::Ref<engine::GameObject> _burger;
  engine::Ref<engine::GameObject> _burgerPack;
  engine::Ref<Cafe> _cafe;
  engine::Ref<InteractionManager> _bathroom;

  // ICustomer
  void SetQueueState(InteractionPoint* point) override;
  void SetBuyingState(InteractionPoint* point) override;
  void SetPatrolState() override;
  void SetLeaveState() override;
  bool HasArrived() const override;
  float DistanceTo(const InteractionPoint& point) const override;

  void ActivateBurger(bool active);
  void OnUpdate(float deltaTime) override;

  CharacterStateContext* stateContext() const { return _stateContext.get(); }
  /// [Units: s] how long a customer queues for a till before its mood may turn cross or bored.
  static constexpr double MOOD_PATIENCE = 8.0;
  /// True once it has queued for a till for MOOD_PATIENCE seconds, until it is served.
  bool HasWaited() const;
  engine::NavMeshAgent* agent() const { return _agent; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetStateContext();
  /// Counts the arrival; walks in to the shop manager's entrance (JoinTill there), or joins at once.
  void RegisterWithShop();
  /// Hands the customer to the shop manager (or strolls without one).
  void JoinTill();
  engine::Vector3 GetRandomHomePosition() const;

  engine::Animator* _animator = nullptr;
  engine::NavMeshAgent* _agent = nullptr;
  std::unique_ptr<CharacterStateContext> _stateContext;
  engine::Ref<Shop::ShopManager> _shop;
};

/// On the eating state of the customer's animator controller: shows the burger in the hand while
/// the state plays.
class EatStateBehaviour : public engine::StateMachineBehaviour {
 public:
  ENGINE_CLASS_NAME("AI.EatStateBehaviour")
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int32_t layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int32_t layer) override;

 private:
  Customer* Find(engine::Animator& animator);
  engine::Ref<Customer> _customer;
};

/// The first descendant of `root` (itself included) with that name, inactive ones too.
engine::GameObject* FindDescendant(engine::GameObject* root, std::string_view name);

}  // namespace AI
