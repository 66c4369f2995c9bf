/*
 * Steps a character through its behaviour, written for one Handle call per frame: timers add that
 * frame's deltaTime, so an extra call would shorten them. The context carries the seat, the
 * interaction point and the animator flag names from state to state, while timers live in the
 * state objects and return to zero before the next state is set. A served buyer either takes a
 * seat, eats, stands up and leaves, perhaps by way of the bathroom, or takes a bag and leaves
 * directly. Panic leads to firefighting and then to cooking; idling and patrolling alternate.
 */
#include "Snackora.AI/Api/States.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace AI::States {

namespace {

/// The context's interaction point's forward direction (none: keep the current facing).
engine::Vector3 PointForward(const CharacterStateContext& c) {
  return c.InteractionLocation ? c.InteractionLocation->transform()->forward() : engine::Vector3::zero();
}

// Without a point this is the character's own position, so a walk there asks it to stay where it
// stands.
engine::Vector3 PointPosition(const CharacterStateContext& c) {
  return c.InteractionLocation ? c.InteractionLocation->transform()->position()
                               : (c.transform() ? c.transform()->position() : engine::Vector3::zero());
}

void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

// ---- walking to places -----------------------------------------------------------------------

void MoveToState::Handle(CharacterStateContext& c) {
  c.SetSpeed(_speed);
  // Clearing comes before the walk flag is set; the other way round, the clearing would take the
  // walk flag with it.
  c.DisableAllBoolParameters();
  c.SetDestination(PointPosition(c));
  c.SetBool(c.WalkAnimParameter, true);
  if (c.Arrived()) c.SetState(c.GetRandomWaitState());
}

// Walks to the counter, is served for a time, then frees the place and picks a seat or a bag.
// _reachedDestination marks the first call after arrival, so the queue wait and OnReached are
// reported once per visit.
void BuyingState::Handle(CharacterStateContext& c) {
  c.SetSpeed(_speed);
  c.SetDestination(PointPosition(c));
  c.DisableAllBoolParameters();
  c.SetBool(c.WalkAnimParameter, true);
  if (!c.Arrived()) return;

  c.TurnToFace(PointForward(c));
  c.SetBool(c.WalkAnimParameter, false);
  c.SetBool(c.BuyAnimParameter, true);
  if (!_reachedDestination) {
    // A negative QueueJoinTime means there is no wait to report. Joining at 12.0 and arriving at
    // 20.5 reports 8.5; the -1 then keeps the same wait from counting twice.
    if (c.QueueJoinTime >= 0.0 && c.Events) c.Events->OnQueueWait(engine::Time::timeAsDouble() - c.QueueJoinTime);
    c.QueueJoinTime = -1.0;
    if (c.InteractionLocation) c.InteractionLocation->OnReached.Invoke();
    _reachedDestination = true;
  }
  _durationCounter += engine::Time::deltaTime();
  // A till serves at its own pace (its level), else at the state's.
  const float duration =
      c.InteractionLocation && c.InteractionLocation->ServiceSeconds > 0.0f ? c.InteractionLocation->ServiceSeconds : _duration;
  // With ServiceSeconds 2 and frames of 0.5 s, the fourth call at the counter brings the sum to
  // 2.0 and goes on, as only a larger duration returns.
  if (duration > _durationCounter) return;

  _durationCounter = 0.0f;
  c.SetBool(c.BuyAnimParameter, false);
  // Freeing the counter place moves the shop's queue at once.
  if (InteractionPoint* point = c.InteractionLocation) point->UnOccupy();
  _reachedDestination = false;
  if (c.Events) c.Events->OnServed();
  if (_cafe && _cafe->HasSeats()) {
    // The seat is used without a null check, so GetSeat must deliver one whenever HasSeats is
    // true.
    Seat* seat = _cafe->GetSeat();
    seat->IsOcuppied = true;  // in the same step, so the next buyer gets another seat
    c.Seat = seat;
    c.SetState(c.GoToSeatState);
    SetActive(c.Tray, true);
  } else {
    SetActive(c.BurgerPack, true);
    if (c.Events) c.Events->OnTookBag();
    c.SetState(c.GoAwayState);
  }
}

// StandUp has already occupied the interaction point before setting this state; it is given back
// here once the time is up.
void GoToBathroomState::Handle(CharacterStateContext& c) {
  c.SetSpeed(_speed);
  c.SetDestination(PointPosition(c));
  c.SetBool(c.WalkAnimParameter, true);
  if (!c.Arrived()) return;

  c.TurnToFace(PointForward(c));
  c.SetBool(c.WalkAnimParameter, false);
  c.SetBool(_animParameter, true);
  if (!_reachedDestination) {
    if (c.InteractionLocation) c.InteractionLocation->OnReached.Invoke();
    _reachedDestination = true;
  }
  _durationCounter += engine::Time::deltaTime();
  if (_duration > _durationCounter) return;

  _durationCounter = 0.0f;
  c.SetBool(_animParameter, false);
  if (c.InteractionLocation) c.InteractionLocation->UnOccupy();
  _reachedDestination = false;
  if (c.Events) c.Events->OnBathroomUsed();
  c.SetState(c.GoAwayState);
}

void WalkInState::Handle(CharacterStateContext& c) {
  c.SetSpeed(_speed);
  c.SetDestination(c.EntranceLocation);
  c.SetBool(c.WalkAnimParameter, true);
  // A short distance counts only when no path is pending, so a figure read before the new path is
  // ready does not pass for arrival. Without an agent the character counts as near at once.
  const bool near = !c.Agent || (c.Agent->remainingDistance() < ARRIVED_DISTANCE && !c.Agent->pathPending());
  // No state is set here: the callback has to move the character on, and it is called again on
  // each frame spent near the entrance.
  if (near && c.OnWalkedIn) c.OnWalkedIn();
}

void GoAwayState::Handle(CharacterStateContext& c) {
  c.SetSpeed(_speed);
  if (c.ExitLocation && !c.ThroughExit) {
    // Out through the exit side of the door, clear of those coming in.
    c.SetDestination(*c.ExitLocation);
    c.SetBool(c.WalkAnimParameter, true);
    if (c.Agent && (c.Agent->remainingDistance() >= WalkInState::ARRIVED_DISTANCE || c.Agent->pathPending())) return;
    // Kept in the context so later calls skip the exit leg. This same call goes on to set the home
    // destination, so there is no stop at the door.
    c.ThroughExit = true;
  }
  c.SetDestination(c.HomeLocation);
  c.SetBool(c.WalkAnimParameter, true);
  if (!c.Arrived()) return;
  if (c.Events) c.Events->OnWentHome();
  c.TraceHome();
  // Comes last, so the event and the trace go out while the object is still active.
  if (c.Behaviour) c.Behaviour->gameObject()->SetActive(false);
}

void PatrolState::Handle(CharacterStateContext& c) {
  // Also guards the index and the modulo below, which need at least one point.
  if (destinations.empty()) {
    // Nowhere to stroll to: pause where it stands instead.
    c.SetState(c.GetRandomIdleState());
    return;
  }
  c.SetSpeed(_speed);
  c.SetDestination(destinations[static_cast<size_t>(_currentPoint)]);
  c.SetBool(c.WalkAnimParameter, true);
  if (!c.Arrived()) return;
  // Moves on at arrival only, so an interrupted walk resumes towards the same point. Three points
  // give 0, 1, 2, 0.
  _currentPoint = (_currentPoint + 1) % static_cast<int32_t>(destinations.size());
  c.SetState(c.GetRandomIdleState());
}

void PanicState::Handle(CharacterStateContext& c) {
  c.SetSpeed(_speed);
  // Keeps the runner from slowing down at each point; FightFireState switches braking on again.
  if (c.Agent) c.Agent->autoBraking = false;
  if (!_destinations.empty()) c.SetDestination(_destinations[static_cast<size_t>(_currentPoint)]);
  c.SetBool(c.CookingAnimParameter, false);
  c.SetBool(c.PanicAnimParameter, true);
  if (!_destinations.empty() && c.Arrived())
    _currentPoint = (_currentPoint + 1) % static_cast<int32_t>(_destinations.size());
  // Counts from the first call, whether or not a point was reached, so panic also ends when there
  // are no destinations.
  _elapsedTime += engine::Time::deltaTime();
  if (_duration > _elapsedTime) return;
  _elapsedTime = 0.0f;
  c.SetBool(c.PanicAnimParameter, false);
  c.SetState(c.FightFireState);
}

void FightFireState::Handle(CharacterStateContext& c) {
  c.SetSpeed(_speed);
  c.SetDestination(PointPosition(c));
  if (c.Agent) c.Agent->autoBraking = true;
  if (!c.Arrived()) return;

  // Sprays towards the flames from its place (a cook whose station faces away turns round).
  engine::Vector3 facing = PointForward(c);
  if (c.FireLocation && c.transform()) {
    engine::Vector3 toFire = c.FireLocation->position() - c.transform()->position();
    // Only the horizontal direction matters: an offset of (3, 2, 4) becomes (3, 0, 4). Within 0.1
    // of the fire (0.01 squared) the direction means little, and the point's forward is kept.
    toFire.y = 0.0f;
    if (toFire.sqrMagnitude() > 0.01f) facing = toFire;
  }
  c.TurnToFace(facing);
  c.SetBool(c.PanicAnimParameter, false);
  c.SetBool(c.FightFireAnimParameter, true);
  // The last steps onto the place by a slide (the agent stands still, and takes the new place), so
  // the cook is back at its station when it cooks again.
  c.SetSpeed(0.0f);
  if (engine::Transform* t = c.transform(); t && c.InteractionLocation) {
    engine::Vector3 place = PointPosition(c);
    // Keeps the character's own height, so the slide is purely horizontal.
    place.y = t->position().y;
    if (engine::Vector3::Distance(t->position(), place) > PLACE_REACHED)
      t->set_position(engine::Vector3::MoveTowards(t->position(), place, SLIDE_SPEED * engine::Time::deltaTime()));
  }
  if (!_reachedDestination) {
    if (c.InteractionLocation) c.InteractionLocation->OnReached.Invoke();
    _reachedDestination = true;
  }
  _elapsedTime += engine::Time::deltaTime();
  if (_duration > _elapsedTime) return;
  _elapsedTime = 0.0f;
  _reachedDestination = false;
  c.SetBool(c.FightFireAnimParameter, false);
  c.SetState(c.CookingState);
}

// ---- standing --------------------------------------------------------------------------------

void WaitInQueueState::Handle(CharacterStateContext& c) {
  // Has no timer and sets no next state; whoever runs the queue must move the character on.
  c.SetSpeed(0.0f);
  c.SetBool(c.WalkAnimParameter, false);
  c.SetBool(_animParameter, true);
  c.TurnToFace(PointForward(c));
}

void IdleState::Handle(CharacterStateContext& c) {
  c.SetSpeed(0.0f);
  c.SetBool(c.WalkAnimParameter, false);
  c.SetBool(currentAnimParameter, true);
  _durationCounter += engine::Time::deltaTime();
  if (_duration > _durationCounter) return;
  _durationCounter = 0.0f;
  c.SetBool(currentAnimParameter, false);
  c.SetState(c.PatrolState);
}

// ---- at the table ----------------------------------------------------------------------------

void GoToSeatState::Handle(CharacterStateContext& c) {
  // Without a seat nothing happens and the state stays as it is.
  if (!c.Seat) return;
  c.SetCarryWeight(1.0f);
  c.DisableAllBoolParameters();
  c.SetDestination(c.Seat->destination()->position());
  c.SetBool(c.WalkAnimParameter, true);
  if (!c.Arrived()) return;
  c.Seat->OnSeated.Notify();
  c.SetCarryWeight(0.0f);
  SetActive(c.Tray, false);
  if (c.Events) c.Events->OnSeated();
  c.SetState(c.EatState);
}

void EatState::Handle(CharacterStateContext& c) {
  const float dt = engine::Time::deltaTime();
  c.SetBool(c.WalkAnimParameter, false);
  c.SetBool(c.EatAnimParameter, true);
  if (c.Seat && c.transform()) {
    engine::Transform* t = c.transform();
    const engine::Quaternion target =
        engine::Quaternion::LookRotation(c.Seat->destination()->forward(), engine::Vector3::up());
    t->set_rotation(engine::Quaternion::Slerp(t->rotation(), target, dt * CharacterStateContext::TURN_RATE));
    // Slide onto the chair only once facing the table, so the character never backs in sideways.
    if (engine::Quaternion::Angle(t->rotation(), target) < 0.5f &&
        engine::Vector3::Distance(t->position(), c.Seat->AlignPos) > 0.09f)
      t->set_position(engine::Vector3::MoveTowards(t->position(), c.Seat->AlignPos, 0.5f * dt));
  }
  // The agent is off while the transform is moved by hand; StandUp switches it on again.
  if (c.Agent) c.Agent->set_enabled(false);
  _durationCounter += dt;
  if (_duration > _durationCounter) return;
  _durationCounter = 0.0f;
  c.SetState(c.GoFromSeatState);
}

// Starts StandUp once, guarded by _isEnabled, and meanwhile slides the character from the chair
// back to the seat's approach point. The slide ends when StandUp clears c.Seat.
void GoFromSeatState::Handle(CharacterStateContext& c) {
  if (!_isEnabled && c.Behaviour) {
    _isEnabled = true;
    c.Behaviour->StartRoutine(StandUp(c));
  }
  if (c.Seat && c.transform()) {
    engine::Transform* t = c.transform();
    t->set_position(engine::Vector3::MoveTowards(t->position(), c.Seat->destination()->position(),
                                                 0.5f * engine::Time::deltaTime()));
  }
}

// The routine holds the context by reference across the wait, so the context and this state must
// outlive it.
engine::Routine GoFromSeatState::StandUp(CharacterStateContext& c) {
  c.SetBool(c.EatAnimParameter, false);
  co_await _wait;
  c.SetBool(c.WalkAnimParameter, true);
  if (AI::Seat* seat = c.Seat) {
    // Marked free before OnVacant, so a listener that looks for a seat at once can find this one.
    seat->IsOcuppied = false;
    seat->OnVacant.Notify();
    c.Seat = nullptr;
  }
  // Needed before the next state, which walks with the agent.
  if (c.Agent) c.Agent->set_enabled(true);
  if (_bathroom && _bathroom->HasFreePoints()) {
    InteractionPoint* point = _bathroom->GetPoint();
    // Taken in the same step as it is picked, with no wait between, so no other customer is given
    // it.
    point->Occupy();
    c.InteractionLocation = point;
    c.SetState(c.GotoBathroomState);
  } else {
    c.SetState(c.GoAwayState);
  }
  _isEnabled = false;
}

}  // namespace AI::States
