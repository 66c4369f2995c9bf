// Cars on a loop through the drive-in lane. A car follows its path tween (speed-based, looping,
// advanced on the physics step) and, each physics step, casts a sphere ahead: something within
// `_breakCheckDistance` slows it, something solid within `_stoppingDistance` stops it (with a mood
// bubble) until the way is clear. The drive-in window holds a car that enters its trigger until
// its loader bar is full. Main thread only.
#pragma once

#include "Snackora.UI/Api/CustomerMood.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenPath.h"

#include <memory>
#include <vector>

namespace Cars {

class IVehicle {
 public:
  virtual ~IVehicle() = default;
  virtual void Stop() = 0;
  virtual void Move() = 0;
};

/// A path for a car: waypoints (world space), how they are joined, how far it looks ahead.
struct CarPath {
  ENGINE_CLASS_NAME("Cars.CarPath")
  std::vector<engine::Vector3> waypoints;
  engine::PathType pathType = engine::PathType::CatmullRom;
  float lookAhead = 0.01f;
};

class Car : public engine::Component, public IVehicle {
 public:
  ENGINE_CLASS_NAME("Cars.Car")

  CarPath _path;
  float _duration = 20.0f;  ///< used as the speed along the path [Units: m/s]
  float _initialTime = 0.0f;  ///< start position on the path, in path time [Units: s]
  engine::Ref<engine::Transform> _rayOrigin;
  float _raycastSphereRad = 1.0f;
  float _stoppingDistance = 1.5f;
  float _breakCheckDistance = 3.0f;
  float _breakSpeedRatio = 0.85f;
  engine::Ref<UI::RandomMood> _mood;

  void Stop() override;
  void Move() override;
  void SetPath(const CarPath& path);
  void SetPathTime(float time);
  /// Drives this much faster (or slower) than `_duration` along the path; braking scales it too.
  void SetSpeedScale(float scale) { _speedScale = scale; }
  float speedScale() const { return _speedScale; }
  bool isLocked() const { return _isLocked; }
  bool isMoving() const { return _pathtween && _pathtween->IsPlaying(); }
  const std::shared_ptr<engine::PathTween>& pathTween() const { return _pathtween; }

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  /// Writes a trace line when the car's state (driving, blocked, held at the window) changed.
  void TraceState();

  std::shared_ptr<engine::PathTween> _pathtween;
  engine::RaycastHit _hit;
  bool _isLocked = false;
  int _tracedState = 0;
  float _speedScale = 1.0f;
};

class DriveInCabin : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Cars.DriveInCabin")

  engine::Ref<UI::LoaderBar> _loaderBar;
  engine::Ref<engine::ParticleSystem> _bucksVfx;
  engine::Ref<engine::GameObject> _foodBubble;

  void ReleaseVehicle();
  /// How long a car stops at the window (the loader bar's fill) from the next car on.
  void SetServeSeconds(float seconds);
  float serveSeconds() const;
  IVehicle* car() const { return _car; }
  int32_t served() const { return _served; }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  IVehicle* _car = nullptr;
  engine::Ref<engine::Component> _carComponent;  ///< tells whether `_car` still exists
  int32_t _served = 0;
};

}  // namespace Cars
