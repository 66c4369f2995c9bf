/*
 * Spawns objects by switching on ready-made copies from a pool instead of instantiating them on
 * demand. An inactive copy is a free one: SpawnManager and Spawner both take copies through
 * PlaceFromPool, and a copy is free again once something deactivates it. Start has to create the
 * pool before the first placement and before the respawn routine, which relies on Start having
 * found a pool. SpawnManager refills to a fixed total or, with a positive arrival rate, adds
 * objects one at a time from Update; Spawner only refills. Character gives its object a random
 * look on waking.
 */
#include "game/Spawner/ObjectPool.h"
#include "game/Spawner/SpawnManager.h"

#include "Snackora.AI/Api/Customer.h"
#include "engine/core/Debug.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

#include <string>

namespace Spawner {

// ---- TemplatesCollection, ObjectPool ---------------------------------------------------------

engine::GameObject* TemplatesCollection::GetObject(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return _templates[static_cast<size_t>(index)].get();
}

engine::GameObject* TemplatesCollection::GetRandom() const {
  int32_t present = 0;
  for (const auto& t : _templates) present += t ? 1 : 0;
  if (present == 0) return nullptr;
  // The pick counts present templates only, so empty slots don't skew the odds. With [a, null, b]
  // and pick 1, a lowers it to 0, the null is passed over and b is returned.
  int32_t pick = engine::Random::Range(0, present);
  for (const auto& t : _templates)
    if (t && pick-- == 0) return t.get();
  return nullptr;
}

void ObjectPool::Create(engine::Transform* parent) {
  // A repeated call keeps the pool if every copy still exists; a single dead copy discards the
  // whole list and builds it anew.
  if (_isCreated) {
    bool alive = true;
    for (const auto& o : _poolObjects) alive = alive && static_cast<bool>(o);
    if (alive) return;
    _poolObjects.clear();  // made for a scene that is gone
  }
  int32_t size = _size;
  if (size < 0 || size > kMaxSize) {
    size = std::clamp(size, 0, kMaxSize);
    engine::Debug::LogWarning(std::string(kFullName) + ".Create: pool '" + name() + "': field '_size': " +
                              std::to_string(_size) + " is outside [0, " + std::to_string(kMaxSize) + "]; " +
                              std::to_string(size) + " copies are made");
  }
  for (int32_t i = 0; i < size; ++i) {
    engine::GameObject* original = GetRandomTemplate();
    if (!original) {
      engine::Debug::LogError(std::string(kFullName) + ".Create: pool '" + name() + "' has no template to copy");
      break;
    }
    engine::GameObject* copy = engine::Instantiate(original, parent);
    copy->SetActive(false);
    _poolObjects.emplace_back(copy);
  }
  _isCreated = true;
}

engine::GameObject* ObjectPool::GetObject() {
  for (const auto& o : _poolObjects)
    if (o && !o->activeSelf()) {
      // Activating marks the copy as taken, so the next call in the same loop finds another one.
      o->SetActive(true);
      return o.get();
    }
  return nullptr;
}

engine::GameObject* ObjectPool::GetRandomTemplate() const { return _templates ? _templates->GetRandom() : nullptr; }

int32_t ObjectPool::GetActiveObjectsCount() const {
  int32_t n = 0;
  for (const auto& o : _poolObjects) n += (o && o->activeSelf()) ? 1 : 0;
  return n;
}

// Returns how many were placed, which may be fewer than `amount`. The caller owns `warnedEmpty`:
// SpawnManager passes a field and warns once, Spawner passes a local and may warn on each call.
// Without an area the copy stays where it was.
int32_t PlaceFromPool(ObjectPool& pool, const Crowd::WaypointArea* area, int32_t amount, const engine::Component& owner,
                      bool& warnedEmpty) {
  int32_t placed = 0;
  for (int32_t i = 0; i < amount; ++i) {
    engine::GameObject* go = pool.GetObject();
    if (!go) {
      // Every pooled object is in use: the rest of this spawn is skipped.
      if (!warnedEmpty)
        engine::Debug::LogWarning(std::string(owner.TypeName()) + ".SpawnObjects: pool of '" + owner.name() +
                                  "' has no inactive object left, spawning fewer");
      warnedEmpty = true;
      break;
    }
    if (area) go->transform()->set_position(area->GetRandomPoint());
    ++placed;
  }
  return placed;
}

// ---- SpawnManager ----------------------------------------------------------------------------

int32_t SpawnManager::TotalAmount() const {
  int32_t total = 0;
  for (const auto& a : _spawnAreas) total += a.Amount;
  return total;
}

int32_t SpawnManager::SpawnObjects(const Crowd::WaypointArea* area, int32_t amount) {
  // Respawn passes a negative amount when more copies are active than the total; that spawns
  // nothing.
  if (!_pool || amount <= 0) return 0;
  return PlaceFromPool(*_pool, area, amount, *this, _warnedEmpty);
}

void SpawnManager::Start() {
  _wait = engine::WaitForSeconds{_interval};
  if (!_pool) {
    engine::Debug::LogError(std::string(kFullName) + ".Start: '" + name() + "' has no pool");
    return;
  }
  _pool->Create(transform());
  for (const auto& a : _spawnAreas) SpawnObjects(a.Area.get(), a.Amount);
  StartRoutine(Respawn());
}

engine::Routine SpawnManager::Respawn() {
  while (true) {
    co_await _wait;
    // The active count covers the whole pool. With a total of 8 and 6 active, 2 are spawned. While
    // an arrival rate is set the loop idles, and refilling resumes when the rate returns to 0.
    if (_arrivalsPerMinute <= 0.0) SpawnObjects(_respawnArea.get(), TotalAmount() - _pool->GetActiveObjectsCount());
  }
}

void SpawnManager::SetArrivalsPerMinute(double perMinute) {
  // An infinite rate would keep the loop in Update from ending, so non-finite and negative rates
  // become 0.
  _arrivalsPerMinute = std::isfinite(perMinute) && perMinute > 0.0 ? perMinute : 0.0;
  if (_arrivalsPerMinute <= 0.0) _arrivalsDue = 0.0;
}

void SpawnManager::Update() {
  if (_arrivalsPerMinute <= 0.0 || !_pool) return;
  // Fractions carry over between frames: 30 per minute at 0.5 s a frame adds 0.25, one arrival
  // every fourth frame. An arrival that finds no free copy is counted as missed and not retried.
  _arrivalsDue += static_cast<double>(engine::Time::deltaTime()) * _arrivalsPerMinute / 60.0;
  while (_arrivalsDue >= 1.0) {
    _arrivalsDue -= 1.0;
    const Crowd::WaypointArea* area = NextArrivalArea();
    if (SpawnObjects(area ? area : _respawnArea.get(), 1) == 0) ++_missedArrivals;
  }
}

const Crowd::WaypointArea* SpawnManager::NextArrivalArea() {
  int64_t count = 0;
  for (const auto& a : _spawnAreas) count += a.AtStartOnly ? 0 : 1;
  if (count == 0) return _respawnArea.get();
  // Takes turns among the areas not marked AtStartOnly: with A, a start-only B and C, the count is
  // 2 and the picks run A, C, A.
  int64_t pick = _arrivals++ % count;
  for (const auto& a : _spawnAreas)
    if (!a.AtStartOnly && pick-- == 0) return a.Area.get();
  return _respawnArea.get();
}

// ---- Spawner ---------------------------------------------------------------------------------

int32_t Spawner::SpawnObjects(int32_t amount) {
  if (!_pool || amount <= 0) return 0;
  bool warned = false;
  return PlaceFromPool(*_pool, _area.get(), amount, *this, warned);
}

void Spawner::Start() {
  _wait = engine::WaitForSeconds{_interval};
  if (!_pool) {
    engine::Debug::LogError(std::string(kFullName) + ".Start: '" + name() + "' has no pool");
    return;
  }
  _pool->Create(transform());
  SpawnObjects(_amount);
  StartRoutine(Respawn());
}

engine::Routine Spawner::Respawn() {
  while (true) {
    co_await _wait;
    SpawnObjects(_amount - _pool->GetActiveObjectsCount());
  }
}

// ---- Character -------------------------------------------------------------------------------

void Character::Awake() {
  engine::GameObject* look = _templates ? _templates->GetRandom() : nullptr;
  if (!look) return;
  engine::GameObject* copy = engine::Instantiate(look, transform());
  copy->SetActive(true);
  if (_standIn) _standIn->SetActive(false);
  // A mood bubble floats over the look's head, however tall the look is.
  engine::GameObject* anchor = AI::FindDescendant(copy, "MoodAnchor");
  for (engine::Transform* child : transform()->children())
    if (anchor && child->gameObject()->name() == "MoodBubble") child->set_position(anchor->transform()->position());
}

}  // namespace Spawner
