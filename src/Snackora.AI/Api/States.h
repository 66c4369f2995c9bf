// The behaviour states of the characters (customers and kitchen staff). Each Handle is one frame;
// Δt is the engine's frame delta time, read by the state itself.
//
// Sections: walking to places (MoveTo, Buying, GoToBathroom, GoAway, Patrol, FightFire, Panic),
// standing (WaitInQueue, Idle), at the table (GoToSeat, Eat, GoFromSeat).
#pragma once

#include "Snackora.AI/Api/CharacterStateContext.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace AI::States {

// ---- walking to places -----------------------------------------------------------------------

/// Walks to its queue place, then takes a random waiting pose.
class MoveToState : public State {
 public:
  explicit MoveToState(float speed) : _speed(speed) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "MoveToState"; }
  float _speed;
};

/// Walks to the counter place and buys for `_duration`; then takes a seat or a bag.
class BuyingState : public State {
 public:
  BuyingState(float speed, float duration, Cafe* cafe) : _speed(speed), _duration(duration), _cafe(cafe) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "BuyingState"; }
  bool Waits() const override { return _reachedDestination; }
  float _speed;
  float _duration;
  Cafe* _cafe;
  float _durationCounter = 0.0f;
  bool _reachedDestination = false;
};

/// Walks to its bathroom place and stays `_duration`, then goes home.
class GoToBathroomState : public State {
 public:
  GoToBathroomState(int32_t animParameter, float duration, float speed)
      : _duration(duration), _speed(speed), _animParameter(animParameter) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "GoToBathroomState"; }
  bool Waits() const override { return _reachedDestination; }
  float _duration;
  float _durationCounter = 0.0f;
  float _speed;
  int32_t _animParameter;
  bool _reachedDestination = false;
};

/// Walks from the street to the restaurant's entrance; on arrival the owner is told
/// (OnWalkedIn: a customer then joins a till).
class WalkInState : public State {
 public:
  static constexpr float ARRIVED_DISTANCE = 1.5f;  ///< the door is wide: near it is there
  explicit WalkInState(float speed) : _speed(speed) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "WalkInState"; }
  float _speed;
};

/// Walks home; on arrival the character's object is deactivated.
class GoAwayState : public State {
 public:
  explicit GoAwayState(float speed) : _speed(speed) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "GoAwayState"; }
  float _speed;
};

/// Strolls from patrol point to patrol point with idle pauses.
class PatrolState : public State {
 public:
  PatrolState(std::vector<engine::Vector3> points, float speed) : _speed(speed), destinations(std::move(points)) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "PatrolState"; }
  float _speed;
  std::vector<engine::Vector3> destinations;
  int32_t _currentPoint = 0;
};

/// Staff: runs between panic points for `_duration`, then fights the fire.
class PanicState : public State {
 public:
  PanicState(std::vector<engine::Vector3> points, float speed, float duration)
      : _speed(speed), _destinations(std::move(points)), _duration(duration) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "PanicState"; }
  float _speed;
  std::vector<engine::Vector3> _destinations;
  int32_t _currentPoint = 0;
  float _duration;
  float _elapsedTime = 0.0f;
};

/// Staff: back to its kitchen place, fights the fire for `_duration`, then cooks again.
class FightFireState : public State {
 public:
  static constexpr float PLACE_REACHED = 0.05f;  ///< [Units: m] it stands on its place from here
  static constexpr float SLIDE_SPEED = 1.0f;      ///< [Units: m/s] onto the place, once arrived
  FightFireState(float duration, float speed) : _speed(speed), _duration(duration) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "FightFireState"; }
  bool Waits() const override { return _reachedDestination; }
  float _speed;
  float _duration;
  float _elapsedTime = 0.0f;
  bool _reachedDestination = false;
};

// ---- standing --------------------------------------------------------------------------------

/// Stands at its place in its own pose until someone else moves it on (the queue, the staff's
/// cooking).
class WaitInQueueState : public State {
 public:
  explicit WaitInQueueState(int32_t animParameter) : _animParameter(animParameter) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "WaitInQueueState"; }
  bool Waits() const override { return true; }
  int32_t _animParameter;
};

/// A pause between patrol points in its own pose, for a duration drawn once.
class IdleState : public State {
 public:
  IdleState(int32_t animParameter, float duration) : _duration(duration), currentAnimParameter(animParameter) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "IdleState"; }
  bool Waits() const override { return true; }
  float _duration;
  float _durationCounter = 0.0f;
  int32_t currentAnimParameter;
};

// ---- at the table ----------------------------------------------------------------------------

/// Carries the tray to the context's seat.
class GoToSeatState : public State {
 public:
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "GoToSeatState"; }
};

/// Eats at the seat for a duration drawn once per character.
class EatState : public State {
 public:
  explicit EatState(float duration) : _duration(duration) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "EatState"; }
  bool Waits() const override { return true; }
  float _duration;
  float _durationCounter = 0.0f;
};

/// Stands up (2 s), frees the seat, then goes to a free bathroom place or home.
class GoFromSeatState : public State {
 public:
  GoFromSeatState(InteractionManager* bathroom, float standUpDuration)
      : _standUpduration(standUpDuration), _wait{standUpDuration}, _bathroom(bathroom) {}
  void Handle(CharacterStateContext& context) override;
  const char* Name() const override { return "GoFromSeatState"; }
  bool Waits() const override { return true; }
  bool _isEnabled = false;
  float _standUpduration;
  engine::WaitForSeconds _wait;  ///< made once, awaited by every stand-up
  InteractionManager* _bathroom;

 private:
  engine::Routine StandUp(CharacterStateContext& context);
};

}  // namespace AI::States
