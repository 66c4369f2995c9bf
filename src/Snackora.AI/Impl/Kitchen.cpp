/*
 * Gives the kitchen its normal and burning look, staff who cook or panic, a fire that can be put
 * out, and runners who circle through random points. The flag in Kitchen, the staff's panic and
 * the fire effect are switched by separate calls that do not trigger one another here. Staff act
 * through a state context built in Start and run on each update from the game loop manager. The
 * fire goes out by a chain of events: its place is reached, the loader bar starts, and the bar's
 * completion stops the effect.
 */
#include "Snackora.AI/Api/Kitchen.h"

#include "Game.Core.Loop/GameLoopUpdateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

#include <string>

namespace AI::Kitchen {

using Game::Core::Public::GameLoopUpdateManager;

void Kitchen::SetFireActive(bool active) {
  // Repeated calls with the same value end here, so listeners hear of real changes only; the scene
  // objects follow in Update.
  if (FireActive == active) return;
  FireActive = active;
  OnFireChanged.Invoke();
}

void Kitchen::Update() {
  // The normal look must be the opposite of the flag, so equality means it is out of step: with
  // the flag true and the object still active, it is switched off.
  if (_defaultState && _defaultState->activeSelf() == FireActive) _defaultState->SetActive(!FireActive);
  if (_fireState && _fireState->activeSelf() != FireActive) _fireState->SetActive(FireActive);
}

// ---- KitchenStaff ----------------------------------------------------------------------------

void KitchenStaff::Awake() {
  _animator = GetComponentInChildren<engine::Animator>(true);
  _agent = GetComponent<engine::NavMeshAgent>();
  _kitchen = engine::Object::FindObjectOfType<Kitchen>();
}

void KitchenStaff::OnEnable() {
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->RegisterUpdateableComponent(this);
}

void KitchenStaff::OnDisable() {
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->DeregisterUpdateableComponent(this);
}

void KitchenStaff::Start() {
  StateContextData data;
  data.Animator = _animator;
  data.Agent = _agent;
  data.Behaviour = this;
  // The staff's panic points: the kitchen area they run about in (drawn once).
  if (_panicArea)
    for (int32_t i = 0; i < _panicPointsAmount; ++i) data.PanicPoints.push_back(_panicArea->GetRandomPoint());
  _stateContext = std::make_unique<CharacterStateContext>(data);
  if (const Fire* fire = engine::Object::FindObjectOfType<Fire>()) _stateContext->FireLocation = fire->transform();
  if (!_point) {
    engine::Debug::LogError(std::string(kFullName) + ".Start: '" + name() + "' has no kitchen place, it stands where it is");
  } else {
    transform()->SetPositionAndRotation(_point->transform()->position(), _point->transform()->rotation());
    // The agent tracks its own position, so it is moved along with the transform.
    if (_agent && _agent->isActiveAndEnabled()) _agent->Warp(_point->transform()->position());
  }
  _stateContext->InteractionLocation = _point.get();
  _stateContext->SetState(_stateContext->CookingState);
}

// True means the panic state was set; before Start, or without points to run to, the staff member
// stays as it is and the caller gets false.
bool KitchenStaff::SetPanic() {
  if (!_stateContext) {
    engine::Debug::LogWarning(std::string(kFullName) + ".SetPanic: '" + name() + "' has not started yet");
    return false;
  }
  if (!_panicArea || _panicPointsAmount <= 0) {
    engine::Debug::LogWarning(std::string(kFullName) + ".SetPanic: '" + name() + "' has no panic points, it keeps cooking");
    return false;
  }
  _stateContext->InteractionLocation = _point.get();
  _stateContext->SetState(_stateContext->PanicState);
  return true;
}

void KitchenStaff::OnUpdate(float) {
  if (_stateContext) _stateContext->Do();
}

// ---- Fire ------------------------------------------------------------------------------------

void Fire::Awake() {
  if (!_fire) return;
  for (engine::ParticleSystem* ps : _fire->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->playOnAwake = false;
}

void Fire::Start() {
  if (_fire) {
    _fire->Stop();
    _fire->Clear();
  }
  if (!_point || !_loaderBar) {
    engine::Debug::LogError(std::string(kFullName) + ".Start: '" + name() + "' needs its place and loader bar; the fire cannot be put out");
    return;
  }
  engine::Ref<UI::LoaderBar> bar = _loaderBar;
  _point->OnReached.AddPersistentListener([bar] {
    if (bar) bar->Activate();
  });
  _loaderBar->Oncomplete.Add(ZarvoApp::Utils::MakeObserver<>([this] { DeactivateFire(); }));
}

void Fire::ActivateFire() {
  if (_fire) _fire->Play();
}

void Fire::DeactivateFire() {
  if (_fire) _fire->Stop();
}

// ---- Panic -----------------------------------------------------------------------------------

void Panic::Awake() {
  if (!_agent) _agent = GetComponent<engine::NavMeshAgent>();
  if (_agent) {
    _agent->speed = _speed;
    _agent->angularSpeed = _rotationSpeed;
    // With braking on, the agent would slow down near its points instead of running on.
    _agent->autoBraking = false;
  }
  _destinations.clear();
  const int32_t areas = static_cast<int32_t>(_areas.size());
  for (int32_t i = 0; i < _pointsAmount && areas > 0; ++i) {
    const Crowd::WaypointArea* area = _areas[static_cast<size_t>(engine::Random::Range(0, areas))].get();
    // An empty area entry still yields a destination, the runner's own position, so the list
    // reaches _pointsAmount whenever there are areas.
    _destinations.push_back(area ? area->GetRandomPoint() : transform()->position());
  }
  if (_destinations.empty())
    engine::Debug::LogWarning(std::string(kFullName) + ".Awake: '" + name() + "' has no areas to run through");
}

void Panic::Update() {
  if (!_agent || _destinations.empty()) return;
  _agent->SetDestination(_destinations[static_cast<size_t>(_currentPoint)]);
  // While a path is pending the remaining distance is not yet reliable, so both checks are needed.
  // The index wraps: with 3 points, 2 is followed by (2 + 1) % 3 = 0.
  if (_agent->remainingDistance() < 0.5f && !_agent->pathPending())
    _currentPoint = (_currentPoint + 1) % static_cast<int32_t>(_destinations.size());
}

}  // namespace AI::Kitchen
