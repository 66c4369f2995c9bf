// Seated crowds: people who only sit and play idle animations, switched off while the camera
// does not see them (a culling group of one sphere per person). AudienceManager seats copies of
// random templates on a share of its seats; StaticCustomersManager does the same on StaticSeats,
// each with a random dish. Main thread only.
#pragma once

#include "Game.Core.Loop/IUpdateableComponent.h"
#include "Snackora.AI/Api/Seat.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/CullingGroup.h"
#include "game/Spawner/ObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Static_Crowd {

class Audience : public engine::Component {
 public:
  int32_t _amount = 0;  ///< percentage of the seats to fill
  std::vector<engine::Ref<engine::GameObject>> _characters;
  float _sphereRadius = 1.0f;
  std::vector<engine::GameObject*> _spawnedCharacters;

  virtual std::vector<engine::GameObject*> InstantiateCrowd() = 0;
  engine::GameObject* GetRandomCharacter() const;
  void SetBoundingSpheres();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  /// Whether character i belongs in the scene now (besides being in view); true by default.
  virtual bool IsPlaced(size_t) { return true; }
  /// Character i is active exactly while it is in view and placed.
  void Show(size_t i);
  std::vector<bool> _visible;
  /// n = seats × `_amount` ÷ 100 (integer division).
  int32_t CountToSeat(size_t seats) const;
  /// Puts a new crowd member on a seat: its place, and its facing (the seat's, or a random
  /// yaw, drawn here, with `randomRotation`).
  static void PlaceAt(engine::GameObject* member, const engine::Transform& seat, bool randomRotation);
  std::unique_ptr<engine::CullingGroup> _cullingGroup;
  std::vector<engine::BoundingSphere> _boundingSpheres;
};

class AudienceManager : public Audience {
 public:
  ENGINE_CLASS_NAME("Static_Crowd.AudienceManager")
  std::vector<engine::Ref<engine::Transform>> _seats;
  bool _randomRotation = false;

  std::vector<engine::GameObject*> InstantiateCrowd() override;

 private:
  std::vector<engine::Transform*> _vacantSeats;
};

class StaticSeat : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Static_Crowd.StaticSeat")
  engine::Ref<engine::Transform> _foodPos;
  std::shared_ptr<Spawner::TemplatesCollection> _templatesCollection;

  void ActivateFood();

  engine::Ref<engine::GameObject> _food;  ///< the dish ActivateFood made
};

/// Diners on the customers' chairs (seats that also carry an AI::Seat). A diner waits on every
/// chair, and the diners shown are decided the same way whatever the random source: at most
/// `_amount` % of the built chairs, the last ones in the seats' order (customers take the first
/// free one), never one of the first `customerChairs` built chairs (the chairs the customers
/// need, SetCustomerChairs), and never a chair a customer sits on. A diner shown holds its chair;
/// one sent away frees it.
class StaticCustomersManager : public Audience {
 public:
  ENGINE_CLASS_NAME("Static_Crowd.StaticCustomersManager")
  std::vector<engine::Ref<StaticSeat>> _seats;
  bool _randomRotation = false;

  std::vector<engine::GameObject*> InstantiateCrowd() override;
  /// How many built chairs the customers need (0: none of them).
  void SetCustomerChairs(int32_t chairs) { _customerChairs = std::max(0, chairs); }
  int32_t customerChairs() const { return _customerChairs; }
  /// Diners holding their chairs now.
  int32_t dinersSeated() const { return static_cast<int32_t>(std::count(_holds.begin(), _holds.end(), true)); }

  void Update() override;

 protected:
  bool IsPlaced(size_t i) override;

 private:
  /// Decides, once a frame, which chairs the diners have (`_allowed`, by seat).
  void AssignChairs();

  std::vector<StaticSeat*> _seatOf;  ///< the seat of each spawned character
  std::vector<bool> _allowed;        ///< by spawned character: its chair is the crowd's now
  std::vector<bool> _holds;          ///< by spawned character: it holds its chair
  std::vector<engine::Ref<AI::Seat>> _chairOf;  ///< by spawned character: the customers' seat of its chair
  std::vector<bool> _built;
  int32_t _customerChairs = 0;
};

/// Fires a random idle trigger of its animator every few seconds.
class AudienceCharacter : public engine::Component, public Game::Core::Public::IUpdateableComponent {
 public:
  ENGINE_CLASS_NAME("Static_Crowd.AudienceCharacter")
  engine::Ref<engine::Animator> _animator;
  engine::Vector2 _stateUpdateRange{4.0f, 6.0f};
  std::vector<std::string> _animParameters;
  std::vector<int32_t> _states;
  float time = 0.0f;

  void PlayRandomState();
  void SetActive(bool active) { gameObject()->SetActive(active); }

  void OnUpdate(float deltaTime) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _stateUpdateInterval = 5.0f;
};

/// Switches tracked objects on while the camera sees them.
class CullingGroupManager : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Static_Crowd.CullingGroupManager")
  std::vector<engine::Ref<engine::GameObject>> _trackedObjects;
  float _sphereRadius = 1.0f;
  float _verticalOffset = 0.0f;

  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<engine::CullingGroup> _cullingGroup;
  std::vector<engine::BoundingSphere> _boundingSpheres;
};

}  // namespace Static_Crowd
