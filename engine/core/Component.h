// Component: a behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it:
//   Awake        once, when the object is first active in the hierarchy (at once from
//                AddComponent on an active object; after every object of a scene exists when a
//                scene or a copy is loaded). Also for disabled components.
//   OnEnable     each time the component becomes enabled on an object active in the hierarchy.
//   Start        once, before the component's first FixedUpdate/Update, in a later pass than
//                its Awake/OnEnable (never inside the call that created it).
//   FixedUpdate  each fixed step (Time::fixedDeltaTime), before the frame's Update.
//   Update       each frame.
//   LateUpdate   each frame after every Update, the routines and the tweens.
//   OnDisable    each time it stops being enabled and active (before OnDestroy on destruction).
//   OnDestroy    once, when the component or its object is destroyed (only after Awake ran).
// Parents are activated before their children; within an object components run in the order
// they were added. Activation changes call OnEnable/OnDisable exactly once per change.
// Callbacks may create, activate and destroy objects: destruction is deferred to the end of the
// frame, and components enabled during a walk are first updated in the next frame.
//
// The engine learns which of Update/FixedUpdate/LateUpdate a type overrides the first time it
// calls them: the base versions only drop the component from their walk. Do not call them.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  /// Components of one size are carved one after another from shared blocks rather than spread
  /// over the heap between their objects and transforms, so the per-frame walks over thousands
  /// of them read memory in order. Main thread or not, any size works (large ones use the heap).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  /// Over-aligned component types come from the heap.
  static void* operator new(std::size_t size, std::align_val_t al) { return ::operator new(size, al); }
  static void operator delete(void* p, std::size_t size, std::align_val_t al) noexcept {
    ::operator delete(p, size, al);
  }

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return _enabled; }
  void set_enabled(bool value);
  /// Enabled and its object active in the hierarchy: the state in which it receives updates.
  bool isActiveAndEnabled() const { return _enabledCalled; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  /// Starts a routine owned by this component. It runs to its first wait at once, then resumes in
  /// later frames; it ends when stopped, when it returns, or when this object becomes inactive or
  /// is destroyed. Refused (error log, empty handle) while the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // ---- lifecycle (see the header comment) ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // Physics notifications (engine/physics), delivered after the fixed step that found the change
  // to the components of both objects involved (and of an attached body's object). An exit also
  // comes when a collider inside is disabled, deactivated or destroyed.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

  ENGINE_CLASS_NAME("Engine.Component")

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;

  enum Flags : uint8_t { kHasFixedUpdate = 1, kHasUpdate = 2, kHasLateUpdate = 4 };

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledCalled = false;
  bool _started = false;
  bool _destroyCalled = false;
  uint8_t _updateFlags = kHasFixedUpdate | kHasUpdate | kHasLateUpdate;
  int32_t _slots[3] = {-1, -1, -1};  ///< index in the runtime's fixed/update/late lists
  int32_t _routineCount = 0;
};

}  // namespace engine
