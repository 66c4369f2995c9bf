/*
 * Runs the gag as a small state machine: OnEnable resets everything and starts the walk and the
 * life timer, Update watches for arrival, and the fall starts two delayed routines. With the
 * default delays, arriving at 4 s throws the tray at 4.2 s, shows the emoji at 4.5 s and ends at
 * 10 s.
 */
#include "Snackora.Cutscenes/Api/UnluckyCustomer.h"

#include "engine/core/Debug.h"

namespace Customer_Fall {

void UnluckyCustomer::Awake() {
  _startPos = transform()->position();
  _fallAnimParam = engine::Animator::StringToHash(_fallingParamName);
  _carryAnimLayer = _animator ? _animator->GetLayerIndex(CARRY_LAYER) : -1;
  _awoken = true;
}

void UnluckyCustomer::SetCarryWeight(float weight) {
  if (_animator && _carryAnimLayer >= 0) _animator->SetLayerWeight(_carryAnimLayer, weight);
}

void UnluckyCustomer::OnEnable() {
  // OnEnable needs the start position and animator ids, so it prepares them itself if Awake has
  // not run yet.
  if (!_awoken) Awake();
  if (_explosion) _explosion->ResetProps();
  if (_agent) {
    _agent->set_enabled(true);
    _agent->Warp(_startPos);
  }
  transform()->set_position(_startPos);
  if (_agent && _destination) _agent->SetDestination(_destination->position());
  SetCarryWeight(1.0f);
  _isFallen = false;
  if (_emoji) _emoji->SetActive(false);
  StartRoutine(LifeRoutine());
  engine::Debug::Log("UnluckyCustomer: walking to the spot");
}

void UnluckyCustomer::Update() {
  if (_isFallen || !_agent || !_agent->enabled()) return;
  // While a path is pending the remaining distance does not yet describe the new walk and could
  // pass for an arrival.
  if (_agent->pathPending() || _agent->remainingDistance() >= ARRIVAL_DISTANCE) return;
  StartRoutine(TrayRoutine());
  _agent->set_enabled(false);
  SetCarryWeight(0.0f);
  if (_animator) _animator->SetTrigger(_fallAnimParam);
  StartRoutine(EmojiRoutine());
  // Together with the disabled agent this limits the fall to once per activation; OnEnable clears
  // it.
  _isFallen = true;
  engine::Debug::Log("UnluckyCustomer: tripped");
}

engine::Routine UnluckyCustomer::LifeRoutine() {
  co_await engine::WaitForSeconds{_lifeTime};
  engine::Debug::Log(_isFallen ? "UnluckyCustomer: gone" : "UnluckyCustomer: gone without reaching the spot");
  gameObject()->SetActive(false);
}

engine::Routine UnluckyCustomer::TrayRoutine() {
  co_await engine::WaitForSeconds{_trayExplosionDelay};
  if (_explosion) _explosion->AddExplosion();
}

engine::Routine UnluckyCustomer::EmojiRoutine() {
  co_await engine::WaitForSeconds{_emojiActivationDelay};
  if (_emoji) _emoji->SetActive(true);
}

}  // namespace Customer_Fall
