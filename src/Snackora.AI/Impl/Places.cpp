#include "Snackora.AI/Api/Cafe.h"
#include "Snackora.AI/Api/InteractionManager.h"
#include "Snackora.AI/Api/InteractionPoint.h"
#include "Snackora.AI/Api/Seat.h"
#include "Snackora.AI/Api/Shop.h"

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <string>

namespace AI {

// ---- FurnitureLookup --------------------------------------------------------------------------

bool FurnitureLookup::IsBuilt(const std::string& name, std::string_view owner) const {
  if (name.empty()) return true;
  if (!_lookedUp) {
    _lookedUp = true;
    engine::GameObject* furniture = engine::GameObject::Find(name);
    if (furniture) _renderer = furniture->GetComponentInChildren<engine::Renderer>(true);
    if (!_renderer)
      engine::Debug::LogWarning(std::string(kFullName) + ": '" + std::string(owner) + "' names furniture '" + name +
                                "' that is not in the scene (or shows nothing); the place counts as built");
  }
  if (!_renderer) return true;
  if (!_renderer->enabled() || !_renderer->gameObject()->activeInHierarchy()) return false;
  // A look not bought yet shows see-through while its object is chosen in the upgrade window (a
  // preview of the next level): that is not furniture anyone may use.
  const auto& materials = _renderer->sharedMaterials;
  return materials.empty() || !materials.front() || !materials.front()->transparent;
}

void FurnitureSwitch::Update() {
  const int built = IsBuilt() ? 1 : 0;
  if (built == _shown) return;
  _shown = built;
  // Its own object is left out: switched off, it would get no more updates and could not switch
  // itself back on.
  for (auto& t : _targets)
    if (t && t.get() != gameObject()) t->SetActive(built == 1);
}

// ---- InteractionPoint ------------------------------------------------------------------------

void InteractionPoint::Occupy() {
  _isOccupied = true;
  OnOccupied.Invoke();
}

void InteractionPoint::UnOccupy() {
  // The flag has to fall before the event. At the counter a listener moves the queue and occupies
  // this same point for the next buyer; clearing the flag afterwards would wipe that out.
  _isOccupied = false;
  OnUnoccupied.Invoke();
}

// ---- InteractionManager ----------------------------------------------------------------------

bool InteractionManager::HasFreePoints() const { return GetPoint() != nullptr; }

// Gives the first usable place in list order, or null. It reserves nothing: the caller has to call
// Occupy before anyone else asks.
InteractionPoint* InteractionManager::GetPoint() const {
  for (const auto& p : _points)
    if (p && !p->IsOccupied() && p->IsBuilt()) return p.get();
  return nullptr;
}

void InteractionManager::Start() {
  for (size_t i = 0; i < _points.size(); ++i) {
    if (!_points[i]) continue;
    // Bars belong to places by index. A place without a bar is reported and stays usable, but
    // reaching it starts no bar.
    if (i >= _loaderBars.size() || !_loaderBars[i]) {
      engine::Debug::LogError(std::string(kFullName) + ".Start: place " + std::to_string(i) + " of '" + name() +
                              "' has no loader bar");
      continue;
    }
    engine::Ref<UI::LoaderBar> bar = _loaderBars[i];
    _points[i]->OnReached.AddPersistentListener([bar] {
      if (bar) bar->Activate();
    });
  }
}

// ---- Seat, Cafe, SeatsManager ----------------------------------------------------------------

void Seat::Awake() {
  // EatState slides the character to this position, while walking customers head for
  // destination().
  AlignPos = transform()->position();
  if (!Destination)
    engine::Debug::LogError(std::string(kFullName) + ".Awake: seat '" + name() + "' has no Destination, customers walk to the seat itself");
  ActivateTray(false);
  // The seat's tray follows the two events: shown when the customer sits down with the food,
  // hidden when the seat is freed.
  OnSeated.Add(ZarvoApp::Utils::MakeObserver<>([this] { ActivateTray(true); }));
  OnVacant.Add(ZarvoApp::Utils::MakeObserver<>([this] { ActivateTray(false); }));
}

void Seat::ActivateTray(bool active) {
  if (_tray) _tray->SetActive(active);
}

engine::Transform* Seat::destination() const { return Destination ? Destination.get() : transform(); }

// Like GetPoint, this does not reserve: the caller marks the seat as taken in the same step.
Seat* FirstFreeSeat(const std::vector<engine::Ref<Seat>>& seats) {
  for (const auto& s : seats)
    if (s && !s->IsOcuppied && s->IsBuilt()) return s.get();
  return nullptr;
}

void FreeAllSeats(const std::vector<engine::Ref<Seat>>& seats) {
  for (const auto& s : seats)
    if (s) s->IsOcuppied = false;
}

}  // namespace AI

namespace Shop {

// ---- Shop ------------------------------------------------------------------------------------

void Shop::Start() {
  if (_queuePoints.empty() || !_queuePoints[0]) {
    engine::Debug::LogError(std::string(kFullName) + ".Start: shop '" + name() + "' has no counter place");
  } else {
    AI::InteractionPoint* counter = _queuePoints[0].get();
    counter->OnUnoccupied.AddPersistentListener([this] {
      // SendAway frees the counter as well. The flag keeps that from being treated as a finished
      // purchase, which would move the queue and play the particles.
      if (_sendingAway) return;
      MoveQueue();
      if (_particle) _particle->Play();
    });
    counter->OnReached.AddPersistentListener([this] {
      if (_loaderBar) _loaderBar->Activate();
      if (_foodBubble) _foodBubble->SetActive(true);
    });
  }
  if (_particle) _particle->Stop();
  if (_foodBubble) _foodBubble->SetActive(false);
}

// Returns the lowest unoccupied index, or -1 when every place is taken or there are none.
int32_t Shop::GetPositionInQueue() const {
  for (size_t i = 0; i < _queuePoints.size(); ++i)
    if (_queuePoints[i] && !_queuePoints[i]->IsOccupied()) return static_cast<int32_t>(i);
  return -1;
}

void Shop::RegisterCustomer(AI::ICustomer* customer) {
  if (!customer) return;
  int32_t i = GetPositionInQueue();
  // With the queue full the customer strolls and goes into _customers, from which MoveQueue later
  // draws.
  if (i == -1) {
    customer->SetPatrolState();
    _customers.push_back(customer);
    return;
  }
  // The places are kept in step with the queue, so the first free one is the queue's end; a
  // place left marked by hand (or a queue of several shops sent away) must not leave a gap.
  const int32_t queued = static_cast<int32_t>(_customersInQueue.size());
  // Example: two customers are queued and places 0 to 3 are still marked. The first free place is
  // 4, but the new customer gets place 2.
  if (i > queued) i = queued;
  AI::InteractionPoint* place = _queuePoints[static_cast<size_t>(i)].get();
  if (i == 0) customer->SetBuyingState(place);
  else customer->SetQueueState(place);
  // The customer's list index equals its place number, with the buyer at 0. MoveQueue relies on
  // this order.
  _customersInQueue.insert(_customersInQueue.begin() + i, customer);
}

void Shop::MoveQueue() {
  if (!_customersInQueue.empty()) _customersInQueue.erase(_customersInQueue.begin());
  CallWaiting();
  BringNextBuyerForward();
  SendQueueToPlaces(0);
  if (_foodBubble) _foodBubble->SetActive(false);
}

void Shop::CallWaiting() {
  while (!_customers.empty() && _customersInQueue.size() < _queuePoints.size()) {
    // count - 1 is excluded: the newest waiting customer is picked only when it is alone.
    const int32_t r = engine::Random::Range(0, static_cast<int32_t>(_customers.size()) - 1);
    _customersInQueue.push_back(_customers[static_cast<size_t>(r)]);
    _customers.erase(_customers.begin() + r);
  }
}

void Shop::SendToPlace(size_t i) {
  // A queue longer than the place list (never with the scene's content) keeps the rest waiting
  // at the last place.
  const size_t placeIndex = std::min(i, _queuePoints.size() - 1);
  AI::InteractionPoint* place = _queuePoints[placeIndex].get();
  if (i == 0) _customersInQueue[i]->SetBuyingState(place);
  else _customersInQueue[i]->SetQueueState(place);
}

void Shop::LetArrivedGoAhead() {
  if (_queuePoints.empty() || !_queuePoints[0]) return;
  const AI::InteractionPoint& counter = *_queuePoints[0];
  for (size_t i = 1; i < _customersInQueue.size(); ++i) {
    AI::ICustomer* standing = _customersInQueue[i];
    if (!standing->HasArrived()) continue;
    const float near = standing->DistanceTo(counter) + kOvertakeMargin;
    size_t ahead = i;
    for (size_t j = 0; j < i; ++j)
      if (!_customersInQueue[j]->HasArrived() && _customersInQueue[j]->DistanceTo(counter) > near) {
        ahead = j;
        break;
      }
    if (ahead == i) continue;
    std::rotate(_customersInQueue.begin() + static_cast<std::ptrdiff_t>(ahead), _customersInQueue.begin() + static_cast<std::ptrdiff_t>(i),
                _customersInQueue.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    for (size_t k = ahead; k <= i; ++k) SendToPlace(k);
  }
}

void Shop::BringNextBuyerForward() {
  if (_customersInQueue.size() < 2 || _queuePoints.empty() || !_queuePoints[0]) return;
  // The first one who stands in the queue; with everyone still on the way, the nearest.
  const AI::InteractionPoint& counter = *_queuePoints[0];
  size_t next = 0;
  float nearest = _customersInQueue[0]->DistanceTo(counter);
  for (size_t i = 0; i < _customersInQueue.size(); ++i) {
    if (_customersInQueue[i]->HasArrived()) {
      next = i;
      break;
    }
    const float d = _customersInQueue[i]->DistanceTo(counter);
    if (d < nearest) {
      nearest = d;
      next = i;
    }
  }
  std::rotate(_customersInQueue.begin(), _customersInQueue.begin() + static_cast<std::ptrdiff_t>(next),
              _customersInQueue.begin() + static_cast<std::ptrdiff_t>(next) + 1);
}

void Shop::SendQueueToPlaces(size_t from) {
  if (_queuePoints.empty()) return;
  for (size_t i = from; i < _customersInQueue.size(); ++i) SendToPlace(i);
  // Everyone moved up: the places behind the last one queued are free again. The counter place
  // is the buyer's to free (its freeing moves the queue).
  for (size_t i = std::max<size_t>(1, _customersInQueue.size()); i < _queuePoints.size(); ++i)
    if (_queuePoints[i] && _queuePoints[i]->IsOccupied()) _queuePoints[i]->UnOccupy();
}

void Shop::SetServiceSeconds(float seconds) {
  if (_queuePoints.empty() || !_queuePoints[0]) return;
  _queuePoints[0]->ServiceSeconds = seconds;
  if (_loaderBar && seconds > 0.0f) _loaderBar->_duration = seconds;
}

float Shop::ServiceSeconds() const { return _queuePoints.empty() || !_queuePoints[0] ? 0.0f : _queuePoints[0]->ServiceSeconds; }

// Empties the shop and returns its customers, the queued ones first and in order, so they are also
// the first to be placed elsewhere.
std::vector<AI::ICustomer*> Shop::SendAway() {
  std::vector<AI::ICustomer*> out = std::move(_customersInQueue);
  out.insert(out.end(), _customers.begin(), _customers.end());
  // A moved-from vector has no guaranteed content, so it is cleared explicitly.
  _customersInQueue.clear();
  _customers.clear();
  _sendingAway = true;
  // The places have to be freed here, or they would still count as taken when the shop opens
  // again.
  for (auto& p : _queuePoints)
    if (p && p->IsOccupied()) p->UnOccupy();
  _sendingAway = false;
  if (_foodBubble) _foodBubble->SetActive(false);
  return out;
}

AI::ICustomer* Shop::TakeWaiting() {
  if (_customers.empty()) return nullptr;
  AI::ICustomer* c = _customers.front();
  _customers.erase(_customers.begin());
  return c;
}

void Shop::Forget(AI::ICustomer* customer) {
  std::erase(_customers, customer);
  auto it = std::find(_customersInQueue.begin(), _customersInQueue.end(), customer);
  if (it == _customersInQueue.end()) return;
  const size_t at = static_cast<size_t>(it - _customersInQueue.begin());
  _customersInQueue.erase(it);
  if (at == 0 && !_queuePoints.empty() && _queuePoints[0] && _queuePoints[0]->IsOccupied()) {
    // The buyer left before its purchase ended: the counter is free without a finished sale.
    _sendingAway = true;
    _queuePoints[0]->UnOccupy();
    _sendingAway = false;
  }
  // The ones behind it move up, and a waiting customer takes the place freed at the end.
  CallWaiting();
  if (at == 0) BringNextBuyerForward();
  SendQueueToPlaces(at);
}

// ---- ShopManager -----------------------------------------------------------------------------

void ShopManager::Register(AI::ICustomer* customer) {
  if (!customer) return;
  const int32_t count = static_cast<int32_t>(_shops.size());
  const int32_t start = count > 0 ? ((index % count) + count) % count : 0;
  // From `index` on: the open shop with a free place and the shortest queue (the first of equals),
  // else the first open one (its waiting list), else the shop at `index`.
  int32_t at = start;
  int32_t firstOpen = -1, shortest = -1;
  size_t shortestQueue = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = (start + k) % count;
    Shop* s = _shops[static_cast<size_t>(i)].get();
    if (!s || !s->IsOpen()) continue;
    if (firstOpen < 0) firstOpen = i;
    if (s->GetPositionInQueue() >= 0 && (shortest < 0 || s->_customersInQueue.size() < shortestQueue)) {
      shortest = i;
      shortestQueue = s->_customersInQueue.size();
    }
  }
  if (shortest >= 0) at = shortest;
  else if (firstOpen >= 0) at = firstOpen;
  Shop* shop = count > 0 ? _shops[static_cast<size_t>(at)].get() : nullptr;
  if (shop && _maxWaiting >= 0 && shop->IsOpen() && shop->GetPositionInQueue() < 0 &&
      static_cast<int32_t>(shop->_customers.size()) >= _maxWaiting) {
    customer->SetLeaveState();
    index = (at + 1) % count;
    return;
  }
  if (!shop) {
    engine::Debug::LogError(std::string(kFullName) + ".Register: no shop to send the customer to, it strolls");
    customer->SetPatrolState();
  } else {
    shop->RegisterCustomer(customer);
  }
  if (count > 0) index = (at + 1) % count;
}

void ShopManager::Update() {
  const bool anyOpen = std::any_of(_shops.begin(), _shops.end(), [](const engine::Ref<Shop>& s) { return s && s->IsOpen(); });
  if (!anyOpen) return;
  for (auto& s : _shops) {
    if (!s || s->IsOpen() || (s->_customers.empty() && s->_customersInQueue.empty())) continue;
    for (AI::ICustomer* c : s->SendAway()) Register(c);
  }
  // A customer strolling at one till while another has a free place goes to that place.
  for (auto& open : _shops) {
    if (!open || !open->IsOpen()) continue;
    open->LetArrivedGoAhead();
    while (open->GetPositionInQueue() >= 0) {
      AI::ICustomer* moved = nullptr;
      for (auto& other : _shops)
        if (other && other != open && (moved = other->TakeWaiting())) break;
      if (!moved) break;
      open->RegisterCustomer(moved);
    }
  }
}

void ShopManager::Forget(AI::ICustomer* customer) {
  for (auto& s : _shops)
    if (s) s->Forget(customer);
}

}  // namespace Shop
