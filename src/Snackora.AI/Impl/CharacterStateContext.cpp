/*
 * Builds and drives the behaviour of one character, customer or kitchen staff alike. The
 * constructor creates the state objects once and keeps them in `_owned`; the other state pointers
 * only refer to them, so a change of state allocates nothing. Each Do() hands one frame to the
 * current state, which works back through the helpers here for arrival, turning, animator flags
 * and agent speed. The helpers tolerate a missing animator or agent, and the trace methods report
 * where the character is headed.
 */
#include "Snackora.AI/Api/CharacterStateContext.h"

#include "Snackora.AI/Api/States.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace AI {

using namespace States;

// Speeds, durations, points and the cafe and bathroom pointers are copied into the states here, so
// changing the context's speed fields later does not reach a state already built.
CharacterStateContext::CharacterStateContext(const StateContextData& data) {
  // 1. Speeds and names are member initialisers; copy the data record.
  Animator = data.Animator;
  Agent = data.Agent;
  Behaviour = data.Behaviour;
  HomeLocation = data.HomeLocation;
  Tray = data.Tray;
  BurgerPack = data.BurgerPack;
  // 2. The controller's parameters, read once.
  if (Animator) _allParameters = Animator->parameters();
  // 3. Hashes and the carry layer.
  WalkAnimParameter = engine::Animator::StringToHash(_walkParamName);
  EatAnimParameter = engine::Animator::StringToHash(_eatParamName);
  BuyAnimParameter = engine::Animator::StringToHash(_buyParamName);
  PanicAnimParameter = engine::Animator::StringToHash(_panickingParamName);
  CookingAnimParameter = engine::Animator::StringToHash(_cookingParamName);
  FightFireAnimParameter = engine::Animator::StringToHash(_fightingFireParamName);
  // -1 stands for no carry layer; SetCarryWeight skips negative indices.
  CarryAnimLayer = Animator ? Animator->GetLayerIndex("Carry") : -1;
  // 4. The idle and wait pools; each idle state draws its own duration now.
  GetIdlingStates();
  GetWaitStates();
  // 5. The states, in this order (the eating duration is drawn here, once per character).
  auto own = [this](std::unique_ptr<State> s) {
    // Taken before the move, which empties `s`. The pointer stays valid as `_owned` grows, since
    // only the unique_ptrs are relocated, not the states.
    State* raw = s.get();
    _owned.push_back(std::move(s));
    return raw;
  };
  GoToSeatState = own(std::make_unique<States::GoToSeatState>());
  EatState = own(std::make_unique<States::EatState>(engine::Random::Range(10.0f, 25.0f)));
  GoFromSeatState = own(std::make_unique<States::GoFromSeatState>(data.Bathroom, 2.0f));
  GoAwayState = own(std::make_unique<States::GoAwayState>(_agentMoveSpeed));
  PatrolState = own(std::make_unique<States::PatrolState>(data.Waypoints, _agentMoveSpeed));
  BuyingState = own(std::make_unique<States::BuyingState>(_agentMoveSpeed, 5.0f, data.Cafe));
  MoveToState = own(std::make_unique<States::MoveToState>(_agentMoveSpeed));
  GotoBathroomState = own(std::make_unique<GoToBathroomState>(engine::Animator::StringToHash(_inBathroomParamName), 8.0f,
                                                              _agentMoveSpeed));
  PanicState = own(std::make_unique<States::PanicState>(data.PanicPoints, _panicMoveSpeed, 10.0f));
  // Cooking is a wait with its own pose: it has no duration and lasts until something else changes
  // the state. Its hash must already be set above, as it is copied here.
  CookingState = own(std::make_unique<WaitInQueueState>(CookingAnimParameter));
  FightFireState = own(std::make_unique<States::FightFireState>(5.0f, _panicMoveSpeed));
  WalkInState = own(std::make_unique<States::WalkInState>(_agentMoveSpeed));
}

CharacterStateContext::~CharacterStateContext() = default;

void CharacterStateContext::GetIdlingStates() {
  const std::string* names[4] = {&_textingParamName, &_onPhoneParamName, &_touchscreenParamName, &_standingParamName};
  for (size_t i = 0; i < 4; ++i) {
    auto s = std::make_unique<IdleState>(engine::Animator::StringToHash(*names[i]), engine::Random::Range(7.0f, 15.0f));
    _idleStates[i] = s.get();
    _owned.push_back(std::move(s));
  }
}

// These poses have no duration, as the queue ends them. The standing one is a separate object from
// the idle standing state, so TraceChange can tell a queuing customer from a strolling one.
void CharacterStateContext::GetWaitStates() {
  const std::string* names[3] = {&_isAngryParamName, &_isBoredParamName, &_standingParamName};
  for (size_t i = 0; i < 3; ++i) {
    auto s = std::make_unique<WaitInQueueState>(engine::Animator::StringToHash(*names[i]));
    _waitStates[i] = s.get();
    _owned.push_back(std::move(s));
  }
}

// Leaves `_tracedHome` set so that the next change is written as coming from "Home", not from the
// state that was current when the character got there.
void CharacterStateContext::TraceHome() {
  if (!Trace::On()) return;
  Trace::Change(Behaviour, _currentState ? _currentState->Name() : "", "Home", "");
  _tracedHome = true;
}

void CharacterStateContext::TraceChange(const State* next) {
  // The place the character is headed for: its seat, else its point (a queue place is named with
  // its till, the two tills' places having the same names).
  std::string place;
  if (Seat) {
    place = Seat->gameObject()->name();
  } else if (InteractionLocation && next != PatrolState && next != GoAwayState && next != WalkInState &&
             std::find(_idleStates.begin(), _idleStates.end(), next) == _idleStates.end()) {
    // Patrol, idle, walk-in and going home are excluded above because they do not head for this
    // point, even if one is still set. Example: "QueuePlace2" under "QueuePlaces" under "TillA"
    // becomes "TillA/QueuePlace2"; elsewhere the bare name stays.
    place = InteractionLocation->gameObject()->name();
    const engine::Transform* parent = InteractionLocation->transform()->parent();
    if (parent && parent->parent() && parent->gameObject()->name() == "QueuePlaces")
      place = parent->parent()->gameObject()->name() + "/" + place;
  }
  Trace::Change(Behaviour, _tracedHome ? "Home" : (_currentState ? _currentState->Name() : ""), next ? next->Name() : "", place);
  _tracedHome = false;
}

void CharacterStateContext::Do() {
  if (_currentState) _currentState->Handle(*this);
}

// The bound is the pool size and must match the array and the loop in GetIdlingStates.
State* CharacterStateContext::GetRandomIdleState() { return _idleStates[static_cast<size_t>(engine::Random::Range(0, 4))]; }

State* CharacterStateContext::GetRandomWaitState() { return _waitStates[static_cast<size_t>(engine::Random::Range(0, 3))]; }

// Clears every pose flag, so that a pose set afterwards is the only one on. Parameters of other
// types keep their values.
void CharacterStateContext::DisableAllBoolParameters() {
  if (!Animator) return;
  for (const auto& p : _allParameters)
    if (p.type == engine::AnimatorControllerParameterType::Bool) Animator->SetBool(p.name, false);
}

// A pending path counts as not arrived, because the remaining distance does not yet describe the
// new target. Without an agent this stays false.
bool CharacterStateContext::Arrived() const {
  return Agent && Agent->remainingDistance() < ARRIVED_DISTANCE && !Agent->pathPending();
}

// A near-zero direction is ignored, as it gives no heading. The dot product is compared by
// absolute value because q and -q are the same rotation; the threshold stops the turn within about
// 0.16 degrees.
void CharacterStateContext::TurnToFace(const engine::Vector3& forward) {
  engine::Transform* t = transform();
  if (!t || forward.sqrMagnitude() < 1e-8f) return;
  const engine::Quaternion target = engine::Quaternion::LookRotation(forward, t->up());
  // Already facing it (a character waiting in place): nothing to turn, nothing to mark dirty.
  if (std::abs(engine::Quaternion::Dot(t->rotation(), target)) >= 1.0f - 1e-6f) return;
  // Turns by a share of the remaining angle each frame, so the turn slows as it nears the target.
  t->set_rotation(engine::Quaternion::Slerp(t->rotation(), target, engine::Time::deltaTime() * TURN_RATE));
}

void CharacterStateContext::SetBool(int32_t hash, bool value) {
  if (Animator) Animator->SetBool(hash, value);
}

void CharacterStateContext::SetCarryWeight(float weight) {
  if (Animator && CarryAnimLayer >= 0) Animator->SetLayerWeight(CarryAnimLayer, weight);
}

void CharacterStateContext::SetSpeed(float speed) {
  if (Agent) Agent->speed = speed;
}

// False without an agent, or when the agent does not accept the target.
bool CharacterStateContext::SetDestination(const engine::Vector3& target) {
  return Agent && Agent->SetDestination(target);
}

}  // namespace AI
