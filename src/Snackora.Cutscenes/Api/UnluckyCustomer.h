// UnluckyCustomer: the customer of the unlucky-customer gag. Each activation starts over from
// where it was created with the tray's props restored: it walks to `_destination` carrying the
// tray, trips on arrival (animator trigger "fall", the "Carry" layer let go), the tray's props
// fly apart after `_trayExplosionDelay`, the emoji shows after `_emojiActivationDelay`, and
// `_lifeTime` seconds after the activation the customer's object deactivates, fallen or not.
// A scene component. Main thread only.
#pragma once

#include "Snackora.Cutscenes/Api/ExplosionForce.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshAgent.h"

#include <string>

namespace Customer_Fall {

class UnluckyCustomer : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Customer_Fall.UnluckyCustomer")
  static constexpr float ARRIVAL_DISTANCE = 0.5f;  ///< [Units: m]
  static constexpr const char* CARRY_LAYER = "Carry";

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<engine::Transform> _destination;
  engine::Ref<ExplosionForce> _explosion;
  engine::Ref<engine::GameObject> _emoji;
  float _emojiActivationDelay = 0.5f;  ///< [Units: s] from the fall
  float _trayExplosionDelay = 0.2f;    ///< [Units: s] from the fall
  float _lifeTime = 10.0f;             ///< [Units: s] from the activation
  std::string _fallingParamName = "fall";

  bool isFallen() const { return _isFallen; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine LifeRoutine();
  engine::Routine TrayRoutine();
  engine::Routine EmojiRoutine();
  void SetCarryWeight(float weight);

  engine::Vector3 _startPos;
  int32_t _fallAnimParam = 0;
  int32_t _carryAnimLayer = -1;
  bool _isFallen = false;
  bool _awoken = false;
};

}  // namespace Customer_Fall
