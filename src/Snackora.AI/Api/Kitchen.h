// The kitchen: its two looks switched by one global fire flag (Kitchen), the staff who cook at
// their places and panic when told (KitchenStaff), the fire put out from its place (Fire), and
// extras that run between random points (Panic). Main thread only.
#pragma once

#include "Game.Core.Loop/IUpdateableComponent.h"
#include "Snackora.AI/Api/CharacterStateContext.h"
#include "Snackora.AI/Api/InteractionPoint.h"
#include "Snackora.Area/Api/WaypointArea.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AI::Kitchen {

/// Shows `_defaultState` while the fire flag is off and `_fireState` while it is on, following
/// the flag within a frame. Every kitchen follows the one flag.
class Kitchen : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.Kitchen.Kitchen")
  static inline bool FireActive = false;
  /// Raised after every change of the flag made through SetFireActive (the developer switch, the
  /// fire put out), so a switch that shows the flag can follow it.
  static inline engine::Event<> OnFireChanged;
  static void SetFireActive(bool active);

  engine::Ref<engine::GameObject> _defaultState;
  engine::Ref<engine::GameObject> _fireState;

  void Update() override;
};

/// A cook at its kitchen place. SetPanic sends it running between its panic points for 10 s,
/// then back to its place to fight the fire for 5 s, then it cooks again. The panic points are
/// drawn once at its first start from `_panicArea`; without them SetPanic is refused (logged).
class KitchenStaff : public engine::Component, public Game::Core::Public::IUpdateableComponent {
 public:
  ENGINE_CLASS_NAME("AI.Kitchen.KitchenStaff")

  engine::Ref<InteractionPoint> _point;
  engine::Ref<Crowd::WaypointArea> _panicArea;
  int32_t _panicPointsAmount = 5;

  /// False (logged) when the staff member has no panic points or is not started yet.
  bool SetPanic();
  CharacterStateContext* stateContext() const { return _stateContext.get(); }
  engine::NavMeshAgent* agent() const { return _agent; }

  void OnUpdate(float deltaTime) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Animator* _animator = nullptr;
  engine::NavMeshAgent* _agent = nullptr;
  std::unique_ptr<CharacterStateContext> _stateContext;
  engine::Ref<Kitchen> _kitchen;
};

/// Flames that a character puts out by standing at `_point` until `_loaderBar` is full.
class Fire : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.Kitchen.Fire")

  engine::Ref<InteractionPoint> _point;
  engine::Ref<engine::ParticleSystem> _fire;
  engine::Ref<UI::LoaderBar> _loaderBar;

  void ActivateFire();
  void DeactivateFire();
  bool isBurning() const { return _fire && _fire->isEmitting(); }

  /// Keeps the flames from starting by themselves: a fire look that plays on awake would start
  /// burning at its own Start, which may come after ours.
  void Awake() override;
  void Start() override;
};

/// An extra that runs through random points of its areas for as long as it is active.
class Panic : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.Kitchen.Panic")

  engine::Ref<engine::NavMeshAgent> _agent;
  std::vector<engine::Ref<Crowd::WaypointArea>> _areas;
  float _speed = 5.0f;
  float _rotationSpeed = 200.0f;
  int32_t _pointsAmount = 7;
  int32_t _currentPoint = 0;
  std::vector<engine::Vector3> _destinations;

  void Awake() override;
  void Update() override;
};

}  // namespace AI::Kitchen
