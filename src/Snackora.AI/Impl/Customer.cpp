/*
 * Takes a customer through its visit by switching states on a context it owns, while the shop
 * decides which state comes next. Awake gathers the look, the agent and the props; Start builds
 * the context, finds the shop and registers. Registration either walks the customer in through the
 * entrance or goes straight to JoinTill, after which the shop calls back with a place, a stroll or
 * a dismissal. Each update from the game loop manager then runs the current state. The state
 * setters need the context and do nothing before it is built.
 */
#include "Snackora.AI/Api/Customer.h"

#include "Game.Core.Loop/GameLoopUpdateManager.h"
#include "Snackora.AI/Api/RestaurantStats.h"
#include "Snackora.Area/Api/WayPointsManager.h"
#include "Snackora.UI/Api/CustomerMood.h"
#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <string>

namespace AI {

using Game::Core::Public::GameLoopUpdateManager;

// Searches depth first and counts the root itself as a match, so with several objects of one name
// the first in child order wins; null when there is none.
engine::GameObject* FindDescendant(engine::GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  for (engine::Transform* child : root->transform()->children())
    if (engine::GameObject* found = FindDescendant(child->gameObject(), name)) return found;
  return nullptr;
}

void Customer::Awake() {
  // The look (placed below this object before this component wakes) brings the animator and
  // its own props; without one the editor-set stand-ins serve.
  _animator = GetComponentInChildren<engine::Animator>(true);
  _agent = GetComponent<engine::NavMeshAgent>();
  // The look's props, where it has them: the tray and the bag it carries, the burger in its hand.
  engine::GameObject* look = _animator ? _animator->gameObject() : gameObject();
  if (engine::GameObject* tray = FindDescendant(look, "Tray")) _tray = tray;
  if (engine::GameObject* bag = FindDescendant(look, "BurgerPack")) _burgerPack = bag;
  if (look != gameObject())
    if (engine::GameObject* burger = FindDescendant(look, "Burger")) _burger = burger;
  if (!_agent) engine::Debug::LogError(std::string(kFullName) + ".Awake: '" + name() + "' has no NavMeshAgent, it cannot walk");
}

void Customer::OnEnable() {
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->RegisterUpdateableComponent(this);
  // On the first enable Start has not run and there is no context yet, so Start does the
  // registering; on a later enable this line sends the customer in again.
  if (_shop) RegisterWithShop();
  if (_burgerPack) _burgerPack->SetActive(false);
}

void Customer::Start() {
  SetStateContext();
  _shop = engine::Object::FindObjectOfType<Shop::ShopManager>();
  if (!_shop) engine::Debug::LogError(std::string(kFullName) + ".Start: the scene has no ShopManager, '" + name() + "' strolls");
  RegisterWithShop();
  if (_tray) _tray->SetActive(false);
  if (_burger) _burger->SetActive(false);
  if (auto* mood = GetComponentInChildren<UI::CustomerMood>(true)) mood->HasWaited = [this] { return HasWaited(); };
}

// A negative QueueJoinTime means not queuing, so the answer is then false; otherwise the wait
// counts from the stamp set in JoinTill, and reaching MOOD_PATIENCE exactly is already enough.
bool Customer::HasWaited() const {
  return _stateContext && _stateContext->QueueJoinTime >= 0.0 &&
         engine::Time::timeAsDouble() - _stateContext->QueueJoinTime >= MOOD_PATIENCE;
}

void Customer::OnDisable() {
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->DeregisterUpdateableComponent(this);
  StopAllRoutines();
}

void Customer::OnDestroy() {
  // Shops keep plain pointers to their customers, so this one has to be taken out of their lists
  // before it is gone; Forget also moves up those queued behind it.
  if (_shop) _shop->Forget(this);
}

void Customer::RegisterWithShop() {
  if (!_stateContext) return;
  if (RestaurantStats* stats = RestaurantStats::Instance.get()) stats->OnSpawned();
  // The context survives a disable, so a flag left from an earlier visit is cleared here.
  _stateContext->ThroughExit = false;
  if (_shop && _shop->_exit) _stateContext->ExitLocation = _shop->_exit->position();
  if (_shop && _shop->_entrance) {
    // In from the street first: the till is chosen at the door (JoinTill).
    _stateContext->EntranceLocation = _shop->_entrance->position();
    _stateContext->SetState(_stateContext->WalkInState);
    return;
  }
  JoinTill();
}

void Customer::JoinTill() {
  if (!_stateContext) return;
  // Stamped before Register, which may answer at once with SetLeaveState: that sets the time to
  // -1, and stamping afterwards would make a dismissed customer look as if it queued.
  _stateContext->QueueJoinTime = engine::Time::timeAsDouble();
  if (_shop) _shop->Register(this);
  else SetPatrolState();
}

void Customer::SetStateContext() {
  if (!_cafe) _cafe = engine::Object::FindObjectOfType<Cafe>();
  if (!_bathroom) {
    // The first object tagged "Bathroom" that has the places (the building's own bathroom
    // group carries the tag too).
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Bathroom"))
      if (auto* m = go->GetComponent<InteractionManager>()) {
        _bathroom = m;
        break;
      }
  }
  if (!_cafe) engine::Debug::LogError(std::string(kFullName) + ".SetStateContext: the scene has no Cafe, customers take bags");
  if (!_bathroom)
    engine::Debug::LogError(std::string(kFullName) + ".SetStateContext: no object tagged Bathroom with an InteractionManager");

  StateContextData data;
  data.Animator = _animator;
  data.Agent = _agent;
  data.Behaviour = this;
  if (Crowd::WayPointsManager::Instance) data.Waypoints = Crowd::WayPointsManager::Instance->GetRandomPoints(10);
  else engine::Debug::LogError(std::string(kFullName) + ".SetStateContext: the scene has no WayPointsManager");
  data.HomeLocation = GetRandomHomePosition();
  data.Cafe = _cafe.get();
  data.Bathroom = _bathroom.get();
  data.Tray = _tray.get();
  data.BurgerPack = _burgerPack.get();
  _stateContext = std::make_unique<CharacterStateContext>(data);
  _stateContext->Events = RestaurantStats::Live();
  // With an entrance, RegisterWithShop stops after setting WalkInState, and this callback carries
  // the visit on to the till.
  _stateContext->OnWalkedIn = [this] { JoinTill(); };
}

engine::Vector3 Customer::GetRandomHomePosition() const {
  std::vector<engine::GameObject*> homes = engine::GameObject::FindGameObjectsWithTag("Home");
  if (homes.empty()) {
    engine::Debug::LogError(std::string(kFullName) + ".GetRandomHomePosition: no object tagged Home, '" + name() +
                            "' goes home where it started");
    return transform()->position();
  }
  // Range leaves out its upper bound: with 3 homes the index is 0, 1 or 2.
  return homes[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(homes.size())))]->transform()->position();
}

// The place is marked occupied before the walk begins, so GetPositionInQueue no longer offers it
// to the next customer while this one is still on its way.
void Customer::SetQueueState(InteractionPoint* point) {
  if (!_stateContext) return;
  _stateContext->InteractionLocation = point;
  if (point) point->Occupy();
  _stateContext->SetState(_stateContext->MoveToState);
}

void Customer::SetBuyingState(InteractionPoint* point) {
  if (!_stateContext) return;
  _stateContext->InteractionLocation = point;
  if (point) point->Occupy();
  _stateContext->SetState(_stateContext->BuyingState);
}

void Customer::SetPatrolState() {
  if (_stateContext) _stateContext->SetState(_stateContext->PatrolState);
}

void Customer::SetLeaveState() {
  if (!_stateContext) return;
  // Back to the not-queuing value, so HasWaited turns false for a customer who is sent off.
  _stateContext->QueueJoinTime = -1.0;
  if (_stateContext->Events) _stateContext->Events->OnLostSale();
  _stateContext->SetState(_stateContext->GoAwayState);
}

// Shop uses this to let those already standing overtake those still walking, so a buyer counts
// only once its state waits, not from the moment it is sent to the counter.
bool Customer::HasArrived() const {
  if (!_stateContext) return false;
  const State* s = _stateContext->currentState();
  // At the counter once it buys; in the queue once it waits at its place.
  if (s && s == _stateContext->BuyingState) return s->Waits();
  const auto& waits = _stateContext->waitStates();
  return std::find(waits.begin(), waits.end(), s) != waits.end();
}

float Customer::DistanceTo(const InteractionPoint& point) const {
  engine::Vector3 d = point.transform()->position() - transform()->position();
  // Height is dropped so that only floor distance counts: an offset of (3, 2, 4) gives 5, not
  // about 5.39.
  d.y = 0.0f;
  return d.magnitude();
}

void Customer::ActivateBurger(bool active) {
  if (_burger) _burger->SetActive(active);
}

void Customer::OnUpdate(float) {
  if (_stateContext) _stateContext->Do();
}

// ---- EatStateBehaviour -----------------------------------------------------------------------

Customer* EatStateBehaviour::Find(engine::Animator& animator) {
  // The look carrying the animator sits below the customer.
  if (!_customer) _customer = animator.GetComponentInParent<Customer>();
  return _customer.get();
}

void EatStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int32_t) {
  if (Customer* c = Find(animator)) c->ActivateBurger(true);
}

// Undoes OnStateEnter, so the burger is hidden again when the animator leaves the state.
void EatStateBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int32_t) {
  if (Customer* c = Find(animator)) c->ActivateBurger(false);
}

}  // namespace AI
