/*
 * Moves cars along a looping path tween and holds them at the drive-in window. Each physics step a
 * car looks ahead and sets its tween's speed, then pauses or plays it. The window's hold is a
 * separate lock, set by Stop and cleared by Move, which keeps that step from starting the car
 * again. The cabin takes one vehicle at a time and lets it go when the loader bar completes.
 */
#include "game/Cars/Car.h"

#include "Snackora.AI/Api/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

#include <climits>

namespace Cars {

// ---- Car -------------------------------------------------------------------------------------

void Car::Start() {
  SetPath(_path);
  // This must follow SetPath, which makes the tween. It leaves the tween paused, and the first
  // physics step with a clear way starts it.
  SetPathTime(_initialTime);
}

void Car::SetPath(const CarPath& path) {
  engine::tween::Kill(transform());
  if (_pathtween) _pathtween->Kill();
  _pathtween.reset();
  // A path needs two points. With fewer the car has no tween, and the other methods check for
  // that.
  if (path.waypoints.size() < 2) return;
  transform()->set_position(path.waypoints.front());
  _pathtween = engine::tween::DOPath(transform(), path.waypoints, _duration, path.pathType, engine::PathMode::Full3D, 10);
  _pathtween->SetLookAt(path.lookAhead, engine::Vector3::forward(), engine::Vector3::up());
  _pathtween->SetLockRotation(engine::AxisX | engine::AxisZ);
  // Makes `_duration` count as a speed: at 20, a path of 100 m takes 5 s and not 20 s.
  _pathtween->SetSpeedBased(true);
  _pathtween->SetLoops(INT_MAX, engine::LoopType::Restart);
  _pathtween->SetEase(engine::Ease::Linear);
  _pathtween->SetUpdate(engine::UpdateType::Fixed);
  _pathtween->SetAutoKill(false);
  _pathtween->SetLink(this);
}

void Car::SetPathTime(float time) {
  if (!_pathtween) return;
  _pathtween->Goto(time, false);
  _pathtween->Pause();
}

void Car::TraceState() {
  static constexpr const char* kNames[] = {"", "Driving", "Blocked", "AtWindow"};
  // The lock is tested first, since a held car's tween is paused as well and would otherwise read
  // as blocked.
  const int state = _isLocked ? 3 : (_pathtween && _pathtween->IsPlaying() ? 1 : 2);
  if (state == _tracedState) return;
  AI::Trace::Change(this, kNames[_tracedState], kNames[state], _isLocked ? "DriveInWindow" : "");
  _tracedState = state;
}

void Car::FixedUpdate() {
  if (!_pathtween) return;
  if (AI::Trace::On()) TraceState();
  const engine::Transform* origin = _rayOrigin ? _rayOrigin.get() : transform();
  const bool hit = engine::Physics::SphereCast(origin->position(), _raycastSphereRad, transform()->forward(), _hit,
                                               _breakCheckDistance);
  // Both factors multiply: a car scaled to 1.2 with something ahead runs at 0.85 × 1.2 = 1.02.
  _pathtween->timeScale = (hit ? _breakSpeedRatio : 1.0f) * _speedScale;
  // With the default distances, a hit at 2.4 m only slows the car, and one at 1.2 m pauses it.
  if (hit && _hit.distance <= _stoppingDistance) {
    if (_hit.collider && _hit.collider->isTrigger) return;  // a trigger ahead changes nothing
    _pathtween->Pause();
    if (_mood) _mood->Activate();
    return;
  }
  if (!_isLocked) {
    _pathtween->Play();
    if (_mood) _mood->Deactivate();
  }
}

void Car::Stop() {
  // Set before the trace call, so the state is logged as held at the window.
  _isLocked = true;
  if (_pathtween) _pathtween->Pause();
  if (AI::Trace::On()) TraceState();
}

void Car::Move() {
  _isLocked = false;
  // If something still stands close ahead, the next physics step pauses the tween again.
  if (_pathtween) _pathtween->Play();
}

void Car::OnDestroy() {
  if (_pathtween) _pathtween->Kill();
}

// ---- DriveInCabin ----------------------------------------------------------------------------

void DriveInCabin::Start() {
  if (_loaderBar) _loaderBar->Oncomplete.Add(ZarvoApp::Utils::MakeObserver<>([this] { ReleaseVehicle(); }));
  if (_bucksVfx) {
    _bucksVfx->Stop();
    _bucksVfx->Clear();
  }
  if (_foodBubble) _foodBubble->SetActive(false);
}

void DriveInCabin::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::Rigidbody* body = other->attachedRigidbody();
  // The collider may sit on a child object, so the car is looked up on the object of its rigidbody
  // when there is one.
  engine::GameObject* go = body ? body->gameObject() : other->gameObject();
  IVehicle* vehicle = go->GetComponent<Car>();
  // Anything that is not a vehicle (or a second car while one is served) drives on.
  if (!vehicle || _car) return;
  _car = vehicle;
  _carComponent = go->GetComponent<Car>();
  _car->Stop();
  if (_loaderBar) _loaderBar->Activate();
  if (_foodBubble) _foodBubble->SetActive(true);
}

void DriveInCabin::SetServeSeconds(float seconds) {
  if (_loaderBar) _loaderBar->_duration = seconds;
}

float DriveInCabin::serveSeconds() const { return _loaderBar ? _loaderBar->_duration : 0.0f; }

void DriveInCabin::ReleaseVehicle() {
  // `_car` is a plain pointer and stays set when the car is destroyed, so `_carComponent` is
  // checked before the call.
  if (_car && _carComponent) _car->Move();
  if (_bucksVfx) _bucksVfx->Play();
  if (_foodBubble) _foodBubble->SetActive(false);
  if (_car) ++_served;
  // Emptying `_car` is what lets OnTriggerEnter take the next vehicle.
  _car = nullptr;
  _carComponent = nullptr;
}

}  // namespace Cars
