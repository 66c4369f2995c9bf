// CharacterStateContext: the state machine of one walking character (a customer or a member of
// the kitchen staff). It owns one instance of every state, so each state keeps its own counters
// and the random durations it drew at construction for the character's whole life; exactly one
// state is current and is handled once per frame by the owner (Do). States switch by SetState
// alone: there are no enter or exit hooks, each state resets its own counter as it hands over.
//
// Built once by the owner at its first start and kept across deactivation. The animator and the
// agent may be absent (a body without a look, a test): the helpers below then do nothing.
// Per-frame handling allocates nothing. Main thread only.
#pragma once

#include "Snackora.AI/Api/Cafe.h"
#include "Snackora.AI/Api/InteractionManager.h"
#include "Snackora.AI/Api/InteractionPoint.h"
#include "Snackora.AI/Api/Seat.h"
#include "Snackora.AI/Api/Trace.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshAgent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace AI {

class CharacterStateContext;

class State {
 public:
  virtual ~State() = default;
  /// One frame of behaviour of the character that owns `context`.
  virtual void Handle(CharacterStateContext& context) = 0;
  /// The class name, for logs and the development overlay.
  virtual const char* Name() const = 0;
  /// True for the states in which a character stands still on purpose.
  virtual bool Waits() const { return false; }
};

/// What the owner hands to the context's constructor.
struct StateContextData {
  engine::Animator* Animator = nullptr;
  engine::NavMeshAgent* Agent = nullptr;
  engine::Component* Behaviour = nullptr;  ///< the owner: placement, object, routines
  std::vector<engine::Vector3> Waypoints;  ///< patrol points
  engine::Vector3 HomeLocation;
  AI::Cafe* Cafe = nullptr;
  InteractionManager* Bathroom = nullptr;
  std::vector<engine::Vector3> PanicPoints;
  engine::GameObject* Tray = nullptr;
  engine::GameObject* BurgerPack = nullptr;
};

/// Something that hears what the characters do (the run's counts). All calls are optional.
class IStateEvents {
 public:
  virtual ~IStateEvents() = default;
  virtual void OnServed() {}
  virtual void OnSeated() {}
  virtual void OnTookBag() {}
  virtual void OnBathroomUsed() {}
  virtual void OnWentHome() {}
  /// A customer went home without buying (nowhere to wait).
  virtual void OnLostSale() {}
  virtual void OnQueueWait(double seconds) { (void)seconds; }
};

class CharacterStateContext {
 public:
  static constexpr float ARRIVED_DISTANCE = 0.5f;
  static constexpr float TURN_RATE = 8.0f;

  explicit CharacterStateContext(const StateContextData& data);
  ~CharacterStateContext();
  CharacterStateContext(const CharacterStateContext&) = delete;
  CharacterStateContext& operator=(const CharacterStateContext&) = delete;

  void SetState(State* state) {
    if (Trace::On() && state != _currentState) TraceChange(state);
    _currentState = state;
  }
  State* currentState() const { return _currentState; }
  /// For the trace: the character has arrived home and leaves the scene.
  void TraceHome();
  void Do();

  State* GetRandomIdleState();
  State* GetRandomWaitState();
  void DisableAllBoolParameters();

  // ---- shared steps of the states ----
  bool Arrived() const;
  /// Turns by a slerp step (Δt × 8) towards looking along `forward`.
  void TurnToFace(const engine::Vector3& forward);
  void SetBool(int32_t hash, bool value);
  void SetCarryWeight(float weight);
  void SetSpeed(float speed);
  bool SetDestination(const engine::Vector3& target);
  engine::Transform* transform() const { return Behaviour ? Behaviour->transform() : nullptr; }

  float agentMoveSpeed() const { return _agentMoveSpeed; }
  float panicMoveSpeed() const { return _panicMoveSpeed; }
  const std::array<State*, 4>& idleStates() const { return _idleStates; }
  const std::array<State*, 3>& waitStates() const { return _waitStates; }

  engine::Animator* Animator = nullptr;
  engine::NavMeshAgent* Agent = nullptr;
  engine::Component* Behaviour = nullptr;
  int32_t CarryAnimLayer = -1;
  AI::Seat* Seat = nullptr;
  engine::Vector3 HomeLocation;
  InteractionPoint* InteractionLocation = nullptr;
  engine::GameObject* Tray = nullptr;
  engine::GameObject* BurgerPack = nullptr;
  /// Kitchen staff: where the flames burn, so a cook fighting them from its place turns to them.
  engine::Transform* FireLocation = nullptr;
  /// When the character joined the shop (game time), -1 when not waiting to buy.
  double QueueJoinTime = -1.0;
  IStateEvents* Events = nullptr;
  /// Where a customer walks in from the street before it joins a till, and what it does there.
  engine::Vector3 EntranceLocation;
  std::function<void()> OnWalkedIn;
  /// Where a customer leaves the restaurant on its way home (the exit side of the door); none:
  /// straight home. ThroughExit: passed it on this way home.
  std::optional<engine::Vector3> ExitLocation;
  bool ThroughExit = false;

  State* GoToSeatState = nullptr;
  State* EatState = nullptr;
  State* GoFromSeatState = nullptr;
  State* GoAwayState = nullptr;
  State* PatrolState = nullptr;
  State* BuyingState = nullptr;
  State* MoveToState = nullptr;
  State* GotoBathroomState = nullptr;
  State* PanicState = nullptr;
  State* CookingState = nullptr;
  State* FightFireState = nullptr;
  State* WalkInState = nullptr;

  int32_t WalkAnimParameter = 0, EatAnimParameter = 0, BuyAnimParameter = 0, PanicAnimParameter = 0,
          CookingAnimParameter = 0, FightFireAnimParameter = 0;

  const std::string _walkParamName = "isWalking";
  const std::string _eatParamName = "isEating";
  const std::string _buyParamName = "isBuying";
  const std::string _interactParamName = "isInteracting";
  const std::string _textingParamName = "isTexting";
  const std::string _onPhoneParamName = "isOnPhone";
  const std::string _touchscreenParamName = "isUsingTablet";
  const std::string _standingParamName = "isStanding";
  const std::string _isAngryParamName = "isAngry";
  const std::string _isBoredParamName = "isBored";
  const std::string _inBathroomParamName = "inBathroom";
  const std::string _panickingParamName = "isPanicking";
  const std::string _cookingParamName = "isCooking";
  const std::string _fightingFireParamName = "FightingFire";

 private:
  void GetIdlingStates();
  void GetWaitStates();
  void TraceChange(const State* next);

  State* _currentState = nullptr;
  bool _tracedHome = false;  ///< the trace's last line for this character was its way home
  float _agentMoveSpeed = 2.7f;
  float _panicMoveSpeed = 5.0f;
  std::array<State*, 4> _idleStates{};
  std::array<State*, 3> _waitStates{};
  std::vector<engine::AnimatorControllerParameter> _allParameters;
  std::vector<std::unique_ptr<State>> _owned;  ///< every state instance of this character
};

}  // namespace AI
